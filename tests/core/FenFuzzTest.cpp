// Random and mutated FEN texts: reading never crashes, and whatever reads
// writes back to a FEN that reads to the same position.

#include "core/Fen.h"
#include "core/InternalError.h"
#include "core/MoveGen.h"
#include "core/Rules.h"

#include <gtest/gtest.h>

#include <random>

using namespace dv;

namespace {

// Applies 1 to 6 random edits. Each one replaces, inserts or deletes a single character at a
// random index, or truncates the text there. The alphabet mixes FEN characters with a tab, a CJK
// character and NUL.
QString mutate(const QString& fen, std::mt19937& rng)
{
    static const QString alphabet = QStringLiteral("rnbakcpRNBAKCP0123456789/ -wbxX\t炮\u0000");
    QString s = fen;
    const int edits = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int e = 0; e < edits; ++e) {
        const int op = std::uniform_int_distribution<int>(0, 3)(rng);
        // The index only covers existing characters, so an insert never appends at the end and
        // truncating at 0 empties the text. On an empty text, replace and delete do nothing.
        const int at = s.isEmpty() ? 0 : std::uniform_int_distribution<int>(0, int(s.size()) - 1)(rng);
        const QChar ch = alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(rng)];
        switch (op) {
        case 0: if (!s.isEmpty()) s[at] = ch; break;
        case 1: s.insert(at, ch); break;
        case 2: if (!s.isEmpty()) s.remove(at, 1); break;
        default: s.truncate(at); break;
        }
    }
    return s;
}

} // namespace

TEST(FenFuzz, MutatedAndRandomTextsNeverCrash)
{
    // The fixed seed makes the corpus the same on every run, which keeps the outcome counts below
    // stable.
    std::mt19937 rng(1214);
    const QString seeds[] = {InitialFEN, QStringLiteral("2bak4/4a4/4b4/p3C3p/2n6/6P2/P8/2N1B4/3rA4/3AK1c2 b - - 31 57"),
                             QStringLiteral("4k4/9/9/9/9/9/9/9/9/4K4 w")};
    int read = 0, refused = 0, badCounters = 0;
    for (int i = 0; i < 20000; ++i) {
        QString text;
        // Every fifth text (i % 5 == 4) is a random run of 0 to 120 characters with codes 1 to
        // 0x7F. The others are mutations of the three seeds taken in turn.
        if (i % 5 == 4) {
            const int len = std::uniform_int_distribution<int>(0, 120)(rng);
            for (int k = 0; k < len; ++k)
                text += QChar(char16_t(std::uniform_int_distribution<int>(1, 0x7F)(rng)));
        } else {
            text = mutate(seeds[i % 3], rng);
        }
        TBoard board;
        TPieceColor side = pcNone;
        int noCapture = 0, number = 0;
        try {
            // A false return counts as refused and an EConvertError counts as bad counters. Only
            // texts that pass both go on to the round-trip checks.
            if (!FENToPosition(text, board, side, noCapture, number)) {
                ++refused;
                continue;
            }
        } catch (const EConvertError&) {
            ++badCounters;
            continue;
        }
        ++read;
        // A board that reads is well formed: it writes, reads back equal, and the rules accept it.
        const QString again = PositionToFEN(board, side, noCapture, number);
        TBoard board2;
        TPieceColor side2 = pcNone;
        int n2 = 0, m2 = 0;
        ASSERT_TRUE(FENToPosition(again, board2, side2, n2, m2)) << again.toStdString();
        ASSERT_EQ(board2, board);
        ASSERT_EQ(side2, side);
        ASSERT_EQ(n2, noCapture);
        ASSERT_EQ(m2, number);
        (void)getwinner(board);
        (void)perft(board, side, 1);
    }
    // The corpus must exercise all three outcomes.
    EXPECT_GT(read, 1000);
    EXPECT_GT(refused, 1000);
    // At least some texts must reach the exception path, not only the false return.
    EXPECT_GT(badCounters, 10);
}
