#include "RecordShowSet.h"

#include "app/InterfaceLanguage.h"
#include "app/RegData.h"

namespace dv {

TRecordShowSet DefaultRecordShowSet(TRegData& settings, TLanguage language)
{
    TRecordShowSet show;
    show.LabelRed = settings.Read(rkLabelRedName);
    show.LabelBlack = settings.Read(rkLabelBlackName);
    show.InfoFontName = InterfaceFontName(language);
    show.CommentFontName = show.InfoFontName;
    show.InfoFontSize = show.InfoLineHeight = settings.Read(rkInfoFontSize);
    show.CommentFontSize = show.CommentLineHeight = settings.Read(rkCommentFontSize);
    show.BoardSkin = settings.Read(rkBoardSkin);
    return show;
}

} // namespace dv
