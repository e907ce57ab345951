/*
 * Builds the user-facing texts of the engine windows: role names, the animated thinking status and
 * error sentences. Each text passes last through the optional conversion to traditional
 * characters.
 */
#include "UCCIStatus.h"

#include "core/CoreServices.h"

namespace dv {

QString EngineRoleName(int role)
{
    return role == 0 ? QStringLiteral("主引擎") : QStringLiteral("副引擎");
}

QString EngineTextInScript(const QString& text, bool traditional)
{
    return traditional ? coreServices().toTraditional(text) : text;
}

QString UCCIThinkingStatus(int role, int updates, bool traditional)
{
    // Also wraps a negative count into 0..6: for updates = -1, -1 % 7 is -1, adding 7 gives 6, and
    // % 7 keeps 6.
    const int dots = ((updates % 7) + 7) % 7;
    return EngineTextInScript(EngineRoleName(role) + QStringLiteral("思考中") + QString(dots, QLatin1Char('.')),
                              traditional);
}

QString UCCIErrorText(int role, TUCCIError error, const QString& detail, bool traditional)
{
    QString text;
    switch (error) {
    // No error gives an empty text, which is returned before any conversion.
    case ueNone:
        return QString();
    case ueNotAvailable:
        text = QStringLiteral("未设置%1，或找不到它的执行文件。");
        break;
    case ueBusy:
        text = QStringLiteral("%1正在思考。");
        break;
    case ueStartFailed:
        text = QStringLiteral("%1无法启动。");
        break;
    case ueExited:
        text = QStringLiteral("%1在思考中退出了。");
        break;
    case ueNoAnswer:
        text = QStringLiteral("%1没有给出着法，已被终止。");
        break;
    case ueShutDown:
        text = QStringLiteral("%1已被关闭。");
        break;
    }
    // Every other case holds one %1, which takes the role name.
    text = text.arg(EngineRoleName(role));
    if (!detail.isEmpty())
        text += QLatin1Char(' ') + detail;
    return EngineTextInScript(text, traditional);
}

} // namespace dv
