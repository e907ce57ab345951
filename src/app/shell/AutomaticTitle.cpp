/*
 * Gives the placeholder title for each interface language and builds a title from the players'
 * names and the result while the title is still a placeholder. IsDefaultTitle accepts the
 * placeholder of any of the three languages, so a placeholder set in one language is still
 * replaced after the language changes.
 */
#include "AutomaticTitle.h"

#include "core/CoreServices.h"

namespace dv {

QString DefaultTitle(TLanguage language)
{
    switch (language) {
    case lgTraditional:
        return QStringLiteral("未命名");
    case lgEnglish:
        return QStringLiteral("Noname");
    default:
        return QStringLiteral("无标题");
    }
}

bool IsDefaultTitle(const QString& title)
{
    return title == DefaultTitle(lgSimplified) || title == DefaultTitle(lgTraditional)
           || title == DefaultTitle(lgEnglish);
}

QString AutomaticTitle(const QString& title, const QString& red, const QString& black, int recordResult,
                       TPieceColor firstToMove, TLanguage language)
{
    // Only a blank title becomes the default; a title with text keeps its surrounding spaces.
    QString result = title.trimmed().isEmpty() ? DefaultTitle(language) : title;
    const QString redName = red.trimmed();
    const QString blackName = black.trimmed();
    if (!IsDefaultTitle(result) || redName.isEmpty() || blackName.isEmpty())
        return result;
    QString outcome;
    // Results 1 to 3 pick the word; any other value, such as 0, leaves the title as it is.
    switch (recordResult) {
    case 1:
        outcome = QStringLiteral("胜");
        break;
    case 2:
        outcome = QStringLiteral("负");
        break;
    case 3:
        outcome = QStringLiteral("和");
        break;
    default:
        return result;
    }
    if (firstToMove == pcRed)
        outcome.prepend(u'先');
    // The result word in the script the user reads.
    return redName + ToLanguageScript(language, outcome) + blackName;
}

} // namespace dv
