#pragma once

#include "core/Piece.h"
#include "core/XQDataHeader.h"
#include "presentation/PageTemplate.h"

#include <QString>

namespace dv {

class TPageTemplates;
class TRegData;

// How the three pages are styled and how record texts are shown.
struct TPageSettings {
    TLanguage language = lgSimplified;
    bool autoCode = false;
    TPageStyle comment;
    TPageStyle info;
    TPageStyle library;
};

// The page settings as the settings store gives them.
TPageSettings PageSettingsFrom(TRegData& settings, TLanguage language);

// The comment page of a move's comment.
QString CommentPageText(const TPageTemplates& templates, const TPageSettings& settings, const QString& comment,
                        const QString& pageBase);

// The information page of a record header: its record type's information
// text (or `infoText` when a record script gave one) with the header
// macros expanded.
QString InfoPageText(const TPageTemplates& templates, const TPageSettings& settings, const TXQDataHeader& header,
                     const QString& pageBase, const QString& infoText = {});

// A text resource of a library shown through the library template.
QString LibraryTextPage(const TPageTemplates& templates, const TPageSettings& settings, const QString& text,
                        const QString& pageBase);

} // namespace dv
