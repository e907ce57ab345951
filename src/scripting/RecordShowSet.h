#pragma once

#include "app/shell/RecordPageTexts.h"
#include "core/Piece.h"

#include <QString>

namespace dv {

class TRegData;

// The record presentation: values a record's script may set for the pages
// and the board while its record is shown. Reset to the defaults whenever a
// record is loaded or a new one started, before the new record's script runs.
struct TRecordShowSet {
    QString RecordInfoUBB;
    QString LabelRed;
    QString LabelBlack;
    QString BGSound;
    int BGSoundLoop = -1;
    QString InfoBackGround;
    QString InfoBGColor = QStringLiteral("#FFFFFF");
    QString InfoFontName;
    int InfoFontSize = 12;
    int InfoLineHeight = 12;
    QString CommentBackGround;
    QString CommentBGColor = QStringLiteral("#FFFFFF");
    QString CommentFontName;
    int CommentFontSize = 12;
    int CommentLineHeight = 12;
    QString BoardSkin;
    bool RecordReadOnly = false;

    friend bool operator==(const TRecordShowSet&, const TRecordShowSet&) = default;
};

// The defaults from the settings and the interface font.
TRecordShowSet DefaultRecordShowSet(TRegData& settings, TLanguage language);

// The page settings as the record's presentation has them: its fonts,
// colours, backgrounds and background sound in place of the settings'.
TPageSettings WithPresentation(TPageSettings pages, const TRecordShowSet& show);

} // namespace dv
