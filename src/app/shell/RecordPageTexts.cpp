/*
 * Builds the HTML of the comment, information and library-text pages. Each page's text first goes
 * through ApplyAutoCode with the language and auto-code setting, then fills that page's own
 * template from TPageTemplates with that page's style. PageSettingsFrom gathers those settings
 * from the settings store, so the page builders read no stored settings themselves.
 */
#include "RecordPageTexts.h"

#include "HeaderMacros.h"
#include "PageTemplates.h"

#include "app/InterfaceLanguage.h"
#include "app/RegData.h"
#include "app/RegKeys.h"

namespace dv {

// All three pages share the interface font of the language; the library page gets no stored size
// and keeps what TPageStyle starts with.
TPageSettings PageSettingsFrom(TRegData& settings, TLanguage language)
{
    TPageSettings pages;
    pages.language = language;
    pages.autoCode = settings.Read(rkAutoCode);
    const QString font = InterfaceFontName(language);
    pages.comment.font = pages.info.font = pages.library.font = font;
    // The line height takes the same stored value as the font size, for the comment and the
    // information page alike.
    pages.comment.fontSize = pages.comment.lineHeight = settings.Read(rkCommentFontSize);
    pages.info.fontSize = pages.info.lineHeight = settings.Read(rkInfoFontSize);
    return pages;
}

QString CommentPageText(const TPageTemplates& templates, const TPageSettings& settings, const QString& comment,
                        const QString& pageBase)
{
    return FillPageTemplate(templates.CommentTemplate(), settings.comment,
                            ApplyAutoCode(settings.language, settings.autoCode, comment), pageBase);
}

QString InfoPageText(const TPageTemplates& templates, const TPageSettings& settings, const TXQDataHeader& header,
                     const QString& pageBase, const QString& infoText)
{
    // An empty infoText falls back to the record type's own text, so a script cannot make the
    // information text empty.
    const QString text = infoText.isEmpty() ? templates.InfoText(header.recordtype) : infoText;
    // The text is converted to the interface script before the header macros are expanded, and
    // auto-code runs last, on the expanded result.
    const QString expanded = ExpandHeaderMacros(ToInterfaceScript(settings.language, text), header, settings.language);
    return FillPageTemplate(templates.InfoTemplate(), settings.info,
                            ApplyAutoCode(settings.language, settings.autoCode, expanded), pageBase);
}

// Unlike the information page, no script conversion or macro step happens here: the library text
// reaches auto-code as given.
QString LibraryTextPage(const TPageTemplates& templates, const TPageSettings& settings, const QString& text,
                        const QString& pageBase)
{
    return FillPageTemplate(templates.LibraryTemplate(), settings.library,
                            ApplyAutoCode(settings.language, settings.autoCode, text), pageBase);
}

} // namespace dv
