#pragma once

// A small reader of PGN move text for the notation tests: tag pairs, move
// numbers, comments, NAGs and results are recognised and skipped; what is
// left are the moves as written.

#include "core/Board.h"
#include "core/Rules.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace dv::test {

struct TPgnGame {
    QMap<QString, QString> tags;
    QStringList moves;
};

inline bool isPgnResult(const QString& token)
{
    return token == QLatin1String("1-0") || token == QLatin1String("0-1") || token == QLatin1String("1/2-1/2") ||
           token == QLatin1String("*");
}

inline std::vector<TPgnGame> ReadPgnGames(const QString& path)
{
    std::vector<TPgnGame> games;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return games;
    static const QRegularExpression tag(QStringLiteral("^\\[(\\w+)\\s+\"(.*)\"\\]$"));
    static const QRegularExpression moveNumber(QStringLiteral("^\\d+\\.+"));
    bool inMoves = false;
    int braceDepth = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (braceDepth == 0 && line.startsWith(QLatin1Char('['))) {
            if (inMoves || games.empty())
                games.emplace_back();
            inMoves = false;
            const auto m = tag.match(line);
            if (m.hasMatch())
                games.back().tags.insert(m.captured(1), m.captured(2));
            continue;
        }
        if (line.isEmpty())
            continue;
        if (games.empty())
            games.emplace_back();
        inMoves = true;
        QString text;
        for (const QChar c : line) {
            if (c == u'{')
                ++braceDepth;
            else if (c == u'}' && braceDepth > 0)
                --braceDepth;
            else if (braceDepth == 0 && c == u';')
                break;
            else if (braceDepth == 0)
                text += c;
        }
        for (QString token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            token.remove(moveNumber);
            if (token.isEmpty() || token.startsWith(QLatin1Char('$')) || isPgnResult(token))
                continue;
            games.back().moves << token;
        }
    }
    return games;
}

// The moves of a game in lower-case coordinates (h2e2) from the standard
// start, up to the first one the rules refuse, as H2-E2.
inline QStringList LegalIccsPrefix(const QStringList& moves)
{
    QStringList legal;
    TBoard board = InitialBoard;
    TPieceColor side = pcRed;
    for (const QString& m : moves) {
        if (m.size() != 4)
            break;
        const int fx = m[0].unicode() - u'a', fy = 9 - m[1].digitValue();
        const int tx = m[2].unicode() - u'a', ty = 9 - m[3].digitValue();
        if (!inRange(fx, fy) || board.at(fx, fy).Color != side || !canmove(board, fx, fy, tx, ty, false))
            break;
        legal << m.left(2).toUpper() + QLatin1Char('-') + m.mid(2).toUpper();
        move(board, fx, fy, tx, ty);
        side = opponent(side);
    }
    return legal;
}

} // namespace dv::test
