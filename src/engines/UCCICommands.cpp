#include "UCCICommands.h"

#include "core/Fen.h"

namespace dv {

QStringList UCCIStartupCommands(const QString& bookPath, const QString& extra)
{
    QStringList lines{QStringLiteral("ucci"), QStringLiteral("setoption usemillisec true"),
                      QStringLiteral("setoption promotion false")};
    if (!bookPath.isEmpty())
        lines << QStringLiteral("setoption usebook true") << QStringLiteral("setoption bookfiles ") + bookPath;
    lines << QStringLiteral("setoption hashsize 0") << QStringLiteral("setoption threads 0")
          << QStringLiteral("setoption idle none") << QStringLiteral("setoption pruning large")
          << QStringLiteral("setoption knowledge large") << QStringLiteral("setoption randomness none")
          << QStringLiteral("setoption style normal");
    if (!extra.isEmpty())
        lines << extra;
    return lines;
}

QString UCCIPositionCommand(const TUCCIPosition& position)
{
    QString command = QStringLiteral("position fen ") +
                      PositionToFEN(position.baseBoard, position.baseSide, 0, position.baseMoveNumber);
    if (!position.moves.empty()) {
        command += QStringLiteral(" moves");
        for (const TMove m : position.moves)
            command += QLatin1Char(' ') + UCCIMoveText(m.fx, m.fy, m.tx, m.ty);
    }
    return command;
}

QString UCCIGoCommand(const TEngineSettings& settings)
{
    if (!settings.useDeep)
        return QStringLiteral("go time %1").arg(qint64(settings.time) * 1000);
    if (UCCISearchIsInfinite(settings))
        return QStringLiteral("go depth infinite");
    return QStringLiteral("go depth %1").arg(settings.deep);
}

bool UCCISearchIsInfinite(const TEngineSettings& settings)
{
    return settings.useDeep && settings.deep == 0;
}

} // namespace dv
