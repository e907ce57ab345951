// Move names against real games: the same master games written by other
// programs in ICCS, in Chinese notation and in WXF letters.

#include "PgnMoveText.h"

#include "core/Fen.h"
#include "core/MoveName.h"
#include "core/MoveNameParser.h"
#include "core/Rules.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace dv;
using namespace dv::test;

namespace {

struct TPly {
    int fx, fy, tx, ty;
};

// "h2e2": files a-i from Red's left, ranks 0-9 from Red's side.
bool readLowerIccs(const QString& text, TPly& ply)
{
    if (text.size() != 4 || text[0] < u'a' || text[0] > u'i' || text[2] < u'a' || text[2] > u'i' ||
        !text[1].isDigit() || !text[3].isDigit())
        return false;
    ply = {text[0].unicode() - u'a', 9 - text[1].digitValue(), text[2].unicode() - u'a', 9 - text[3].digitValue()};
    return true;
}

std::vector<TPgnGame> games(const char* file)
{
    return ReadPgnGames(QStringLiteral(DV_TEST_DATA_DIR "/pgn/") + QString::fromLatin1(file));
}

// Plays an ICCS game from the start, calling `check` before each move with
// the position and the side to move. Stops at a move the rules refuse (some
// recorded games end with one) and returns the number of moves played.
template <class Check>
int replay(const QStringList& moves, Check check)
{
    TBoard board = InitialBoard;
    TPieceColor side = pcRed;
    int played = 0;
    for (const QString& text : moves) {
        TPly ply;
        if (!readLowerIccs(text, ply) || board.at(ply.fx, ply.fy).Color != side ||
            !canmove(board, ply.fx, ply.fy, ply.tx, ply.ty, false))
            break;
        check(board, side, ply, played);
        move(board, ply.fx, ply.fy, ply.tx, ply.ty);
        side = opponent(side);
        ++played;
    }
    return played;
}

bool readsAs(const TBoard& board, const QString& name, TPieceColor side, const TPly& ply)
{
    int fx, fy, tx, ty;
    return parsemovename(board, name, side, false, fx, fy, tx, ty) && fx == ply.fx && fy == ply.fy && tx == ply.tx &&
           ty == ply.ty;
}

QString wxfToAscii(const QString& name)
{
    QString ascii;
    for (QChar c : name)
        ascii += c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E ? QChar(c.unicode() - 0xFEE0) : c;
    return ascii;
}

} // namespace

// The file writes front/rear whenever two equal pieces share a file. We do so
// only when the other one could make the same step too, and otherwise keep
// the plain form, which reads back to the move because the reader tries both
// pieces of the file. One move of the file calls the front pawn the rear one
// (its letters file says the same): an error of the program that wrote it.
TEST(NotationOracle, ChineseNamesOfFifteenMasterGamesMatchTheirIccsMoves)
{
    const auto iccs = games("wxf15-iccs.pgn");
    const auto chinese = games("wxf15-chinese.pgn");
    ASSERT_EQ(iccs.size(), 15u);
    ASSERT_EQ(chinese.size(), 15u);
    int same = 0, plainFormOfTwin = 0;
    QStringList otherwise;
    for (size_t g = 0; g < iccs.size(); ++g) {
        ASSERT_EQ(iccs[g].tags.value(QStringLiteral("Event")), chinese[g].tags.value(QStringLiteral("Event")));
        ASSERT_EQ(iccs[g].moves.size(), chinese[g].moves.size()) << "game " << g;
        const int played = replay(iccs[g].moves, [&](const TBoard& board, TPieceColor side, const TPly& ply, int i) {
            const QString& written = chinese[g].moves[i];
            const QString named = getmovename(board, ply.fx, ply.fy, ply.tx, ply.ty, lgSimplified);
            EXPECT_TRUE(readsAs(board, named, side, ply)) << named.toStdString();
            const TPiece mover = board.at(ply.fx, ply.fy);
            int onFile = 0;
            for (int y = 0; y < 10; ++y)
                onFile += board.at(ply.fx, y) == mover;
            if (named == written) {
                ++same;
                EXPECT_TRUE(readsAs(board, written, side, ply)) << "game " << g << " " << written.toStdString();
            } else if (mover.Kind != pkPawn && onFile == 2 && QStringLiteral("前后").contains(written[0]) &&
                       named[0] == written[1] && named.mid(2) == written.mid(2)) {
                ++plainFormOfTwin;
                EXPECT_TRUE(readsAs(board, written, side, ply)) << "game " << g << " " << written.toStdString();
            } else {
                otherwise << QStringLiteral("game %1 move %2: %3 written %4").arg(g).arg(i + 1).arg(named, written);
            }
        });
        EXPECT_EQ(played, iccs[g].moves.size()) << "game " << g;
    }
    EXPECT_EQ(same, 1370);
    EXPECT_EQ(plainFormOfTwin, 7);
    EXPECT_EQ(otherwise, QStringList{QStringLiteral("game 1 move 71: 前兵进一 written 后兵进一")})
        << otherwise.join(QLatin1Char('\n')).toStdString();
}

// WXF letters: piece + file + direction + number read as the ICCS move; the
// tandem forms with a leading ＋/－ (front/rear) are not in the reading table.
TEST(NotationOracle, WxfLetterNamesReadAsTheIccsMoves)
{
    const auto iccs = games("wxf15-iccs.pgn");
    const auto letters = games("wxf15-letters.pgn");
    ASSERT_EQ(letters.size(), iccs.size());
    const QRegularExpression plain(QStringLiteral("^[ＲＨＥＡＫＣＰ][１-９][＋－＝][１-９]$"));
    int plainRead = 0, tandemRefused = 0;
    for (size_t g = 0; g < iccs.size(); ++g) {
        ASSERT_EQ(iccs[g].moves.size(), letters[g].moves.size()) << "game " << g;
        replay(iccs[g].moves, [&](const TBoard& board, TPieceColor side, const TPly& ply, int i) {
            const QString& written = letters[g].moves[i];
            if (plain.match(written).hasMatch()) {
                EXPECT_TRUE(readsAs(board, written, side, ply)) << "game " << g << " " << written.toStdString();
                EXPECT_TRUE(readsAs(board, wxfToAscii(written), side, ply)) << written.toStdString();
                ++plainRead;
            } else {
                int fx, fy, tx, ty;
                EXPECT_FALSE(parsemovename(board, written, side, false, fx, fy, tx, ty)) << written.toStdString();
                ++tandemRefused;
            }
        });
    }
    EXPECT_EQ(plainRead, 1365);
    EXPECT_EQ(tandemRefused, 13);
}

// Every move of 1391 games: the Chinese names read back to the move in its
// position, and so do the letter names the reading table understands (N and
// B are written but read as H and E; R is read as the rook, never as rear).
TEST(NotationOracle, NamesOfEveryMoveOfAMastersGamesReadBack)
{
    const auto all = games("hu-ronghua-1391-iccs.pgn");
    ASSERT_EQ(all.size(), 1391u);
    int moves = 0, lettersRead = 0, lettersUnreadable = 0;
    for (size_t g = 0; g < all.size(); ++g) {
        replay(all[g].moves, [&](const TBoard& board, TPieceColor side, const TPly& ply, int i) {
            const QString simplified = getmovename(board, ply.fx, ply.fy, ply.tx, ply.ty, lgSimplified);
            const QString traditional = getmovename(board, ply.fx, ply.fy, ply.tx, ply.ty, lgTraditional);
            const QString letters = getmovename(board, ply.fx, ply.fy, ply.tx, ply.ty, lgEnglish);
            ASSERT_TRUE(readsAs(board, simplified, side, ply)) << "game " << g << " move " << i + 1 << " "
                                                               << simplified.toStdString();
            ASSERT_TRUE(readsAs(board, traditional, side, ply)) << traditional.toStdString();
            ASSERT_EQ(NameCodeToText(getmovecode(board, ply.fx, ply.fy, ply.tx, ply.ty, lgTraditional)), traditional);
            const bool rearPrefix = letters[0] == u'R' && !(letters[1].isDigit() && board.at(ply.fx, ply.fy).Kind == pkRook);
            if (letters.contains(u'N') || letters.contains(u'B') || rearPrefix) {
                ++lettersUnreadable;
                if (!rearPrefix) {
                    int fx, fy, tx, ty;
                    EXPECT_FALSE(parsemovename(board, letters, side, false, fx, fy, tx, ty)) << letters.toStdString();
                }
            } else {
                ASSERT_TRUE(readsAs(board, letters, side, ply)) << "game " << g << " " << letters.toStdString();
                ++lettersRead;
            }
            ++moves;
        });
    }
    std::printf("checked %d moves: simplified and traditional names all read back; "
                "%d letter names read back, %d use N, B or rear R\n",
                moves, lettersRead, lettersUnreadable);
    EXPECT_GT(moves, 110000);
}
