#pragma once

#include "core/MoveGen.h"
#include "core/Rules.h"
#include "engines/EngineProtocol.h"
#include "engines/UCCI.h"
#include "engines/UCCIAnswer.h"
#include "engines/UCCIPosition.h"
#include "support/FairyStockfish.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace dv::test {

// For names of tests run in each protocol.
inline std::string EngineProtocolName(TEngineProtocol protocol)
{
    return protocol == epUCI ? "UCI" : protocol == epUCCI ? "UCCI" : "FoundOut";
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
        if (ReadEngineMoveText(epUCCI, m, fx, fy, tx, ty) == 4)
            moves.push_back(TMove{std::uint8_t(fx), std::uint8_t(fy), std::uint8_t(tx), std::uint8_t(ty)});
    }
    return moves;
}

// Checked with the move generator, apart from the code under test.
inline bool isLegalAnswer(const TBoard& board, TPieceColor side, const TUCCIAnswer& a)
{
    if (!a.hasMove())
        return false;
    const TMove m{std::uint8_t(a.fx), std::uint8_t(a.fy), std::uint8_t(a.tx), std::uint8_t(a.ty)};
    const std::vector<TMove> legal = legalMoves(board, side);
    return std::find(legal.begin(), legal.end(), m) != legal.end();
}

// Short waits, so that the failure paths are quick to reach.
inline TUCCIWaitLimits quickLimits()
{
    TUCCIWaitLimits limits;
    limits.startMs = 2000;
    limits.settleMs = 0;
    limits.answerGraceMs = 500;
    limits.depthSearchMs = 1000;
    limits.shutdownGraceMs = 500;
    limits.protocolMs = 500;
    return limits;
}

// Engines written as small shell scripts in a temporary folder.
class ScriptEngineFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString pidFile() const { return m_dir.filePath(QStringLiteral("pid")); }
    QString logFile() const { return m_dir.filePath(QStringLiteral("log")); }

    // A script engine: it writes its pid, logs every line it receives, and
    // runs `onLine` (shell case branches over "$line") for each one.
    QString engine(const QString& onLine, const QString& name = QStringLiteral("engine"))
    {
        return writeScript(m_dir, name,
                           QStringLiteral("echo $$ > '%1'\n"
                                          "while IFS= read -r line; do\n"
                                          "  printf '%s\\n' \"$line\" >> '%2'\n"
                                          "  case \"$line\" in\n%3\n  esac\n"
                                          "done\n")
                               .arg(pidFile(), logFile(), onLine));
    }

    QStringList loggedLines() const
    {
        QFile file(logFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir m_dir;
};

} // namespace dv::test
