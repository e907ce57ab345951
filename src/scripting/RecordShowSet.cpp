/*
 * Provides both ends of the record presentation. DefaultRecordShowSet builds the starting values
 * from the settings and the interface language's font, and a record's script may then override
 * them. WithPresentation copies the resulting values over a copy of the page settings.
 */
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
    // The comment pages start with the same font as the info pages.
    show.CommentFontName = show.InfoFontName;
    // Each line height starts equal to its font size, for example 12 and 12.
    show.InfoFontSize = show.InfoLineHeight = settings.Read(rkInfoFontSize);
    show.CommentFontSize = show.CommentLineHeight = settings.Read(rkCommentFontSize);
    show.BoardSkin = settings.Read(rkBoardSkin);
    return show;
}

TPageSettings WithPresentation(TPageSettings pages, const TRecordShowSet& show)
{
    const auto apply = [](TPageStyle& style, const QString& font, int size, int lineHeight, const QString& background,
                          const QString& color) {
        // Only an empty font name leaves the page's setting alone. Size, line height, background
        // and colour always overwrite it, even when empty.
        if (!font.isEmpty())
            style.font = font;
        style.fontSize = size;
        style.lineHeight = lineHeight;
        style.background = background;
        style.bgColor = color;
    };
    apply(pages.info, show.InfoFontName, show.InfoFontSize, show.InfoLineHeight, show.InfoBackGround, show.InfoBGColor);
    apply(pages.comment, show.CommentFontName, show.CommentFontSize, show.CommentLineHeight, show.CommentBackGround,
          show.CommentBGColor);
    // The background sound and its loop count go on the info page only.
    pages.info.bgSound = show.BGSound;
    pages.info.bgSoundLoop = show.BGSoundLoop;
    return pages;
}

} // namespace dv
