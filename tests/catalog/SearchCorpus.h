/*
 * Builds the search-test records from a text file of tagged games with coordinate moves.
 * ReadIccsGames parses the tags and moves into TCorpusGame, MasterGames reads the data-directory
 * file once per program, and MakeSearchCorpus turns each game into a header and a move tree. It
 * adds random legal side lines and comments from a seeded generator, so the same games, limit,
 * seed and variationEvery always give the same records. addMove hangs a node under a parent and
 * returns it, so a line is built by chaining its results.
 */
#pragma once

// Records for the search tests: the master games of the ICCS collection, with
// variations, comments, results and record types added so that every branch
// of the record test is exercised.

#include "core/Fen.h"
#include "core/MoveGen.h"
#include "core/Rules.h"
#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"

#include <QFile>
#include <QRegularExpression>

#include <memory>
#include <random>
#include <vector>

namespace dv::test {

struct TCorpusRecord {
    TXQDataHeader header;
    std::unique_ptr<TMoveNode> root;
};

struct TCorpusGame {
    QString red, black, event;
    std::vector<TMove> moves;
};

inline std::vector<TCorpusGame> ReadIccsGames(const QString& path)
{
    std::vector<TCorpusGame> games;
    // A file that cannot be opened gives an empty list.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return games;
    // A new game starts at each Event tag; tags and moves that come before the first Event are
    // dropped.
    static const QRegularExpression tag(QStringLiteral("^\\[(\\w+) \"(.*)\"\\]$"));
    // A move is column a to i then row 0 to 9, and the row is flipped to 9 minus the digit: "h2e2"
    // becomes fx 7, fy 7, tx 4, ty 7.
    static const QRegularExpression move(QStringLiteral("\\b([a-i])([0-9])([a-i])([0-9])\\b"));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const auto t = tag.match(line);
        if (t.hasMatch()) {
            if (t.captured(1) == QLatin1String("Event"))
                games.emplace_back();
            if (games.empty())
                continue;
            if (t.captured(1) == QLatin1String("Red"))
                games.back().red = t.captured(2);
            else if (t.captured(1) == QLatin1String("Black"))
                games.back().black = t.captured(2);
            else if (t.captured(1) == QLatin1String("Event"))
                games.back().event = t.captured(2);
            continue;
        }
        if (games.empty())
            continue;
        // globalMatch collects every move on the line; move numbers do not fit the pattern and are
        // skipped.
        for (const auto& m : move.globalMatch(line))
            games.back().moves.push_back({std::uint8_t(m.captured(1)[0].unicode() - u'a'),
                                          std::uint8_t(9 - m.captured(2).toInt()),
                                          std::uint8_t(m.captured(3)[0].unicode() - u'a'),
                                          std::uint8_t(9 - m.captured(4).toInt())});
    }
    return games;
}

#ifdef DV_TEST_DATA_DIR
// The 1,391 master games of the test data, read once per program.
inline const std::vector<TCorpusGame>& MasterGames()
{
    static const auto games = ReadIccsGames(QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn"));
    return games;
}
#endif

inline TMoveNode* addMove(TMoveNode& parent, const TMove& m)
{
    auto node = NewMoveNode();
    node->from = {std::int8_t(m.fx), std::int8_t(m.fy)};
    node->to = {std::int8_t(m.tx), std::int8_t(m.ty)};
    return AppendChild(parent, std::move(node));
}

// One record per game (up to `limit` games), with a variation of legal
// moves in about one of `variationEvery` plies, comments on some moves, and a result and type per game.
inline std::vector<TCorpusRecord> MakeSearchCorpus(const std::vector<TCorpusGame>& games, size_t limit,
                                                   unsigned seed, int variationEvery = 12)
{
    std::mt19937 rng(seed);
    std::vector<TCorpusRecord> records;
    // At most limit games are used, one record each.
    for (size_t g = 0; g < games.size() && g < limit; ++g) {
        TCorpusRecord r;
        InitHeader(r.header);
        r.header.board = InitialBoard;
        r.header.color = pcRed;
        r.header.name = games[g].event;
        r.header.red = games[g].red;
        r.header.black = games[g].black;
        // Dates cycle over 1980 to 2009 by game index, results over 0 to 4 and types over 1 to 4,
        // so every value of the type and result filters occurs.
        r.header.date = QStringLiteral("%1-01-01").arg(1980 + int(g % 30));
        r.header.recordresult = int(rng() % 5);
        r.header.recordtype = 1 + int(rng() % 4);
        // The GUID comes from the game index alone, so two corpora share a GUID for the same game;
        // callers that combine several corpora set their own.
        r.header.guid = QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(g + 1, 8, 16, QLatin1Char('0')).toUpper();
        r.root = NewRootNode();
        TMoveNode* node = r.root.get();
        TBoard board = InitialBoard;
        TPieceColor side = pcRed;
        for (size_t ply = 0; ply < games[g].moves.size(); ++ply) {
            const TMove& m = games[g].moves[ply];
            // A game stops at its first move that is illegal or made by the wrong side, and the
            // rest of the game is dropped.
            if (!canmove(board, m.fx, m.fy, m.tx, m.ty, true) || board.at(m.fx, m.fy).Color != side)
                break;
            // Now and then a short variation beside the game move.
            if (rng() % unsigned(variationEvery) == 0) {
                TBoard b = board;
                TPieceColor s = side;
                TMoveNode* branch = node;
                for (int k = 0; k < 1 + int(rng() % 6); ++k) {
                    const std::vector<TMove> options = legalMoves(b, s);
                    // A side line also ends early when the side to move has no legal move.
                    if (options.empty())
                        break;
                    const TMove v = options[rng() % options.size()];
                    branch = addMove(*branch, v);
                    move(b, v.fx, v.fy, v.tx, v.ty);
                    s = opponent(s);
                }
            }
            node = addMove(*node, m);
            // About one game move in 40 gets a comment holding the game index and the 1-based move
            // number.
            if (rng() % 40 == 0)
                node->comment = QStringLiteral("注解 %1 at move %2").arg(g).arg(ply + 1);
            move(board, m.fx, m.fy, m.tx, m.ty);
            side = opponent(side);
        }
        records.push_back(std::move(r));
    }
    return records;
}

} // namespace dv::test
