#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace dv::test {

// The real engine the engine tests play against, where Debian installs it.
inline const QString FairyStockfishPath = QStringLiteral("/usr/games/fairy-stockfish");

inline bool haveFairyStockfish()
{
    return QFile::exists(FairyStockfishPath);
}

// Skips the test (from its body or its fixture's SetUp) without the real engine.
#define DV_REQUIRE_FAIRY_STOCKFISH()                                                                        \
    if (!dv::test::haveFairyStockfish())                                                                   \
    GTEST_SKIP() << "fairy-stockfish is not installed at " << dv::test::FairyStockfishPath.toStdString() \
                 << " (Debian package fairy-stockfish)"

} // namespace dv::test
