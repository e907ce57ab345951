#pragma once

#include "core/Rules.h"
#include "engines/UCCIAnswer.h"
#include "engines/UCCIPosition.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace dv::test {

inline const QString FairyStockfishPath = QStringLiteral("/usr/games/fairy-stockfish");

inline bool haveFairyStockfish()
{
    return QFile::exists(FairyStockfishPath);
}

// Think lets queued events run (timers that stop or shut an engine down);
// that needs an application object.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "engines_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Writes an executable /bin/sh script into the folder and returns its path.
inline QString writeScript(const QTemporaryDir& dir, const QString& name, const QString& body)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write("#!/bin/sh\n" + body.toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

inline qint64 readPidFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLongLong();
}

// Neither running nor left as a zombie: the process table has no entry.
inline bool processGone(qint64 pid)
{
    return pid > 0 && !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

// Moves in the engine's notation, separated by blanks ("h2e2 h9g7").
inline std::vector<TMove> movesOf(const QString& text)
{
    std::vector<TMove> moves;
    for (const QString& m : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int fx = 0, fy = 0, tx = 0, ty = 0;
        if (ParseUCCIMoveText(m, fx, fy, tx, ty))
            moves.push_back(TMove{std::uint8_t(fx), std::uint8_t(fy), std::uint8_t(tx), std::uint8_t(ty)});
    }
    return moves;
}

inline bool isLegalAnswer(const TBoard& board, TPieceColor side, const TUCCIAnswer& a)
{
    return a.hasMove() && board.at(a.fx, a.fy).Color == side && canmove(board, a.fx, a.fy, a.tx, a.ty, true);
}

} // namespace dv::test
