/*
 * Decides in three steps: any language other than Chinese gives simplified; an explicit
 * traditional Han script gives traditional whatever the territory; otherwise only Taiwan, Hong
 * Kong and Macao give traditional.
 */
#include "SystemLanguage.h"

#include <QLocale>

namespace dv {

TLanguage InterfaceLanguageForLocale(const QLocale& locale)
{
    if (locale.language() != QLocale::Chinese)
        return lgSimplified;
    if (locale.script() == QLocale::TraditionalHanScript)
        return lgTraditional;
    switch (locale.territory()) {
    case QLocale::Taiwan:
    case QLocale::HongKong:
    case QLocale::Macao:
        return lgTraditional;
    default:
        return lgSimplified;
    }
}

TLanguage SystemInterfaceLanguage()
{
    return InterfaceLanguageForLocale(QLocale::system());
}

} // namespace dv
