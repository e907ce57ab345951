// Damaged and hostile text for every importer: 10,000 mutated inputs each,
// built from real games. Every case must end with an answer, never a crash,
// a read out of bounds (run under AddressSanitizer) or undefined behaviour;
// every refusal says why; what an importer put into the record consists of
// legal moves only; the games of a text cover it exactly; and a record the
// DhtmlXQ importer made comes back the same through the exporter.

#include "ImportTestSupport.h"

#include "importexport/DhtmlXQText.h"
#include "importexport/XQDongPingExport.h"
#include "importexport/XQDongPingImport.h"
#include "importexport/XQJavaImport.h"
#include "importexport/XQTextExport.h"
#include "importexport/XQTextImport.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

using namespace dv;
using namespace dv::test;

namespace {

// Each fuzz run makes this many cases. The thresholds in fuzz therefore require more than 1000
// accepted and more than 100 refused.
constexpr int CasesPerImporter = 10000;

// Draws from an mt19937 seeded by the caller, so a given seed always produces the same sequence of
// cases and a failing case reported by fuzz can be reproduced.
class TTextMutator {
public:
    TTextMutator(unsigned seed, QStringList tokens) : m_random(seed), m_tokens(std::move(tokens)) {}

    // Returns a value from 0 to n-1. When n is zero or less it returns 0 instead of taking a
    // remainder by zero, which covers an empty text.
    int below(qsizetype n) { return n <= 0 ? 0 : int(m_random() % quint32(n)); }

    QString Mutate(QString text)
    {
        // One to four damages are applied. Each picks a position from 0 to size inclusive, so
        // insertions can also land at the end.
        const int damages = 1 + below(4);
        for (int d = 0; d < damages; ++d) {
            const int at = below(text.size() + 1);
            switch (below(7)) {
            case 0: // a character from the format's alphabet
                // The position may equal the size; only an existing character can be replaced.
                if (at < text.size())
                    text[at] = Alphabet[below(Alphabet.size())];
                break;
            case 1:
                text.insert(at, Alphabet[below(Alphabet.size())]);
                break;
            case 2: // a structural token of the format
                text.insert(at, m_tokens[below(m_tokens.size())]);
                break;
            case 3:
                // Removes 1 to 32 characters; QString::remove clamps a count that runs past the
                // end.
                text.remove(at, 1 + below(32));
                break;
            case 4: // a span repeated elsewhere
                // Copies up to 200 characters starting at `at` (an empty span when `at` is the
                // end) to a separately chosen position.
                text.insert(below(text.size() + 1), text.mid(at, 1 + below(200)));
                break;
            case 5:
                // Truncating at the size leaves the text unchanged.
                text.truncate(at);
                break;
            case 6: // a digit run changed: squares, numbers, keys
                // Looks at up to 8 characters from `at` and rewrites only the digits among them.
                for (int i = at; i < text.size() && i < at + 8; ++i)
                    if (text[i].isDigit())
                        text[i] = QChar(u'0' + below(10));
                break;
            }
        }
        return text;
    }

private:
    // The characters that cases 0 and 1 draw from: ASCII and fullwidth digits, punctuation, line
    // breaks, Chinese move words, result words and Latin letters.
    static inline const QString Alphabet = QStringLiteral(
        "0123456789０９ .．:：、-_|[]<>\"'/=&;#\r\n\t 车马相士帅炮兵卒将象進进退平一二九前后红黑和负胜…Aabcdeghijkmpsxz");
    std::mt19937 m_random;
    QStringList m_tokens;
};

struct TFuzzStats {
    int accepted = 0;
    int refused = 0;
};

// The tree as DhtmlXQ can carry it: a comment's line breaks of any kind
// are one kind, and blanks at its end are not kept.
QStringList writtenOutline(const TMoveNode& root)
{
    // Static, so the pattern is compiled once. "\r\n" is tried first, so a CRLF counts as one
    // break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    ForEachNode(root, [&](const TMoveNode& n) {
        QString comment = n.comment;
        comment.replace(lineBreak, QStringLiteral("\r\n"));
        // Example: "a\nb \r" becomes "a\r\nb \r\n" after the replacement, and the chopping removes
        // LF, CR and the space, leaving "a\r\nb".
        while (!comment.isEmpty() && comment.back().unicode() <= 32)
            comment.chop(1);
        // One line per node, in the form "number ICCS comment". The root has number 0 and gets an
        // empty move.
        lines << QStringLiteral("%1 %2 %3").arg(n.no).arg(n.no == 0 ? QString() : GetNodeICCS(n), comment);
    });
    return lines;
}

// One case: the importer's answer and what it left in the record.
void checkImport(TXQImport& importer, const QString& text, TFuzzStats& stats, bool roundTrip)
{
    auto record = freshRecord();
    bool ok = false;
    // A failed ASSERT returns only from this helper; fuzz checks for fatal failures after each
    // case.
    ASSERT_NO_THROW(ok = importer.Import(text, *record));
    if (!ok) {
        ++stats.refused;
        ASSERT_FALSE(importer.LastError().isEmpty()) << "a refusal without a message";
    } else {
        ++stats.accepted;
    }
    // The count is taken before validation and compared after it. A validation that changes the
    // tree fails the case, as does one that returns false.
    const int nodes = record->NodeCount();
    bool legal = false;
    ASSERT_NO_THROW(legal = record->ValidateTree());
    ASSERT_TRUE(legal) << "the importer put in a move the rules refuse";
    ASSERT_EQ(record->NodeCount(), nodes);
    ASSERT_NO_THROW(record->GetCurrentFEN());

    // The spans must start at 0, follow one another with no gap or overlap, and end at
    // text.size(). Even an empty text must yield at least one span.
    const std::vector<TGameSpan> games = importer.SplitGames(text);
    ASSERT_FALSE(games.empty());
    qsizetype covered = 0;
    for (const TGameSpan& game : games) {
        ASSERT_EQ(game.start, covered);
        ASSERT_GE(game.length, 0);
        covered += game.length;
    }
    ASSERT_EQ(covered, text.size());

    // Only accepted imports are exported and read back, with a new importer. Outlines are compared
    // after the normalisation in writtenOutline.
    if (roundTrip && ok) {
        TXQDongPingExport exporter;
        const QString written = exporter.Export(*record);
        TXQDongPingImport again;
        const TImportOutcome back = importInto(again, written);
        ASSERT_TRUE(back.ok);
        ASSERT_EQ(writtenOutline(back.record->rootmovenode()), writtenOutline(record->rootmovenode()));
    }
}

void fuzz(TXQImport& importer, const QStringList& seeds, const QStringList& tokens, unsigned seed, bool roundTrip)
{
    TTextMutator mutator(seed, tokens);
    TFuzzStats stats;
    for (int i = 0; i < CasesPerImporter; ++i) {
        // Each case mutates a randomly chosen seed, so the same mutator drives both the seed
        // choice and the damage.
        const QString text = mutator.Mutate(seeds[mutator.below(seeds.size())]);
        checkImport(importer, text, stats, roundTrip);
        // This stops at the first failing case and prints its index and text, since the fatal
        // ASSERT returned only from checkImport.
        if (::testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << "case " << i << ":\n" << text.toStdString();
            return;
        }
    }
    // The mutations leave many inputs readable and make many unreadable.
    EXPECT_GT(stats.accepted, CasesPerImporter / 10);
    EXPECT_GT(stats.refused, CasesPerImporter / 100);
}

QStringList wxfTexts()
{
    QStringList texts;
    const QString file = QString::fromUtf8(readBytes(dataPath(QStringLiteral("pgn/wxf15-chinese.pgn"))));
    for (QString game : file.split(QStringLiteral("\n\n[")))
        texts << game.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return texts;
}

class ImportFuzzTest : public ::testing::Test {
protected:
    void SetUp() override { installConversions(); }
};

TEST_F(ImportFuzzTest, TextImport)
{
    QStringList seeds;
    for (const QString& game : wxfTexts()) {
        seeds << game;
        // The same moves, with a header block and a starting FEN in place of everything up to the
        // game's first blank line.
        seeds << QStringLiteral("标题：某局\r\n红方：甲\r\n结果：红负\r\nFEN：rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1\r\n") +
                     game.section(QStringLiteral("\r\n\r\n"), 1);
    }
    TXQTextExport exporter;
    TXQTextImport reader;
    const TImportOutcome one = importInto(reader, seeds.front());
    // One more seed, written by the text exporter from the first seed's record.
    seeds << exporter.Export(*one.record);
    TXQTextImport importer;
    // Seed 1, no round trip.
    fuzz(importer, seeds, {QStringLiteral("\r\n1. "), QStringLiteral("红方："), QStringLiteral("FEN："), QStringLiteral("……"),
                           QStringLiteral("车一平二"), QStringLiteral("后马进七"), QStringLiteral("\r\n\r\n标题：")},
         1, false);
}

TEST_F(ImportFuzzTest, DhtmlXQImport)
{
    QStringList seeds;
    const QDir pages(dataPath(QStringLiteral("dhtmlxq")));
    for (const QString& name : pages.entryList({QStringLiteral("*.html")}))
        seeds << readText(pages.filePath(name));
    // Records with comments and variations as the exporter writes them.
    TXQDongPingImport reader;
    TXQDongPingExport exporter;
    // The first five page seeds are edited and written out again: moves added after the nodes
    // reached by gohere(5) and gohere(2), comments containing bars, brackets and an entity, and a
    // two-line root comment.
    for (int i = 0; i < 5; ++i) {
        TImportOutcome read = importInto(reader, seeds[i]);
        TMoveManage& r = *read.record;
        r.gohere(5);
        r.movestring(QStringLiteral("兵一进一"), QStringLiteral("变着||注解"), false);
        r.movestring(QStringLiteral("卒１进１"), QStringLiteral("[x]&amp;"), false);
        r.First();
        r.gohere(2);
        r.movestring(QStringLiteral("兵九进一"), QString(), false);
        r.rootmovenode().comment = QStringLiteral("开局\r\n第二行");
        seeds << exporter.Export(r);
    }
    TXQDongPingImport importer;
    // Seed 2; the round trip is checked for every accepted case.
    fuzz(importer, seeds,
         {QStringLiteral("[DhtmlXQ_move_1_3_2]"), QStringLiteral("[/DhtmlXQ_move_1_3_2]"), QStringLiteral("[DhtmlXQ_comment1_4]"),
          QStringLiteral("[/DhtmlXQ_comment"), QStringLiteral("[DhtmlXQ_binit]"), QStringLiteral("99"), QStringLiteral("&#"),
          QStringLiteral("&nbsp;"), QStringLiteral(" DhtmlXQ_movelist")},
         2, true);
}

TEST_F(ImportFuzzTest, AppletImport)
{
    auto page = [](const QString& params) {
        return QStringLiteral("<applet code=\"a\" codebase=\"b\">") + params + QStringLiteral("</applet>");
    };
    auto param = [](const QString& name, const QString& value) {
        return QStringLiteral("<param name=\"%1\" value=\"%2\">").arg(name, value);
    };
    const QString binit = BinitDigits(InitialBoard);
    QString letters;
    // Builds 90 characters, 10 for each x, with a letter only where y is 0 and dots everywhere
    // else.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y)
            letters += QStringLiteral("JMXSKSXMJ")[x] == u' ' ? u'.' : (y == 0 ? QStringLiteral("JMXSKSXMJ")[x] : QChar(u'.'));
    QString files;
    // Each of the 32 slots becomes the letter 'A'+x, the rank 9-y and a space.
    for (int slot = 0; slot < 32; ++slot)
        files += QChar(u'A' + binit[2 * slot].digitValue()) + QString::number(9 - binit[2 * slot + 1].digitValue()) + u' ';
    // Four seeds: binit with header parameters, a letter board, lettered squares, and a bare move
    // list with "first".
    const QStringList seeds{
        page(param(QStringLiteral("binit"), binit) + param(QStringLiteral("movelist"), QStringLiteral("7747706279678070")) +
             param(QStringLiteral("j0"), QStringLiteral("开局")) + param(QStringLiteral("j2"), QStringLiteral("跳马")) +
             param(QStringLiteral("title"), QStringLiteral("t")) + param(QStringLiteral("winner"), QStringLiteral("1"))),
        page(param(QStringLiteral("beginposition"), letters) + param(QStringLiteral("movelist"), QStringLiteral("00-01 40-41 "))),
        page(param(QStringLiteral("position"), files) + param(QStringLiteral("movelist"), QStringLiteral("H2-E2 H9-G7 I0-H0 "))),
        page(param(QStringLiteral("movelist"), QStringLiteral("77477062")) + param(QStringLiteral("first"), QStringLiteral("1"))),
    };
    TXQJavaImport importer;
    // Seed 3, no round trip.
    fuzz(importer, seeds,
         {QStringLiteral("<param name=\""), QStringLiteral("\" value=\""), QStringLiteral("\">"), QStringLiteral("movelist"),
          QStringLiteral("binit"), QStringLiteral("<applet codebase=x>"), QStringLiteral("-")},
         3, false);
}

TEST_F(ImportFuzzTest, TextsOfHostileShapes)
{
    // Long texts built to make a careless reader quadratic or deep: many
    // moves on one line, many unclosed tags, a variation chain each
    // branching from the last, many parameters without an end.
    QString oneLine;
    // 5000 rounds of four moves each put 20000 moves on one line.
    for (int i = 0; i < 5000; ++i)
        oneLine += i % 2 ? QStringLiteral("马８进７ 马２进３ ") : QStringLiteral("马二进三 马八进七 ");
    QString unclosed;
    // 5000 opening move tags, none of them closed.
    for (int i = 0; i < 5000; ++i)
        unclosed += QStringLiteral("[DhtmlXQ_move_0_1_%1]7747").arg(i);
    QString chain = QStringLiteral("[DhtmlXQ][DhtmlXQ_movelist]7747[/DhtmlXQ_movelist]");
    // 2999 move tags, each named from indices i-1 and i, alternating between two digit keys.
    for (int i = 1; i < 3000; ++i)
        chain += QStringLiteral("[DhtmlXQ_move_%1_2_%2]%3[/DhtmlXQ_move_%1_2_%2]")
                     .arg(i - 1)
                     .arg(i)
                     .arg(i % 2 ? QStringLiteral("70627967") : QStringLiteral("10221927"));
    QString params = QStringLiteral("<applet codebase=x>");
    // 5000 parameters whose value quote is never closed.
    for (int i = 0; i < 5000; ++i)
        params += QStringLiteral("<param name=\"j%1\" value=\"").arg(i);
    TXQTextImport text;
    TXQDongPingImport dhtmlxq;
    TXQJavaImport applet;
    TFuzzStats stats;
    checkImport(text, oneLine, stats, false);
    checkImport(dhtmlxq, QStringLiteral("[DhtmlXQ]") + unclosed, stats, false);
    checkImport(dhtmlxq, chain, stats, true);
    checkImport(applet, params, stats, false);
    // The sum reaching 4 shows that each of the four imports returned an answer.
    EXPECT_EQ(stats.accepted + stats.refused, 4);
}

} // namespace
