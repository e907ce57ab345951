// The opening classifier: the seam scripts and the record manager call, and
// the program's own classifier behind it, on tables of openings and on 1,391
// master games classified by another program.

#include "core/Ecco.h"
#include "core/EccoClassifier.h"
#include "core/EccoLine.h"
#include "core/EccoRuleClassifier.h"
#include "core/Iccs.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace dv;

namespace {

// A classifier with fixed answers: any non-empty move text gives the code of A00 and empty text
// gives 0, so after installing it with setEccoClassifier the tests can tell it apart from the
// empty default.
class TFixedClassifier final : public TEccoClassifier {
public:
    std::int32_t EccoIndex(const QString& moves) const override { return moves.isEmpty() ? 0 : TextToEcco(QStringLiteral("A00")); }
    QString EccoOpening(std::int32_t) const override { return QStringLiteral("opening"); }
    QString EccoVariation(std::int32_t) const override { return QStringLiteral("variation"); }
    QString EccoVersion() const override { return QStringLiteral("fixed"); }
};

// Puts back the empty classifier after each test, since setEccoClassifier changes what every later
// eccoClassifier call returns.
class EccoClassifierTest : public testing::Test {
protected:
    void TearDown() override { setEccoClassifier(nullptr); }
};

// "h2e2 h9g7 ..." as moves.
std::vector<TMove> iccsLine(const QString& text)
{
    // Each space-separated word must read as a four-character coordinate move. A word that does
    // not is reported as a failure, but it is still appended with the coordinates as the reader
    // left them.
    std::vector<TMove> moves;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int fx = 0, fy = 0, tx = 0, ty = 0;
        EXPECT_EQ(ReadIccsMoveAt(word, 0, fx, fy, tx, ty), 4) << qPrintable(word);
        moves.push_back(TMove{std::uint8_t(fx), std::uint8_t(fy), std::uint8_t(tx), std::uint8_t(ty)});
    }
    return moves;
}

std::vector<TMove> mirrored(std::vector<TMove> moves)
{
    // Reflects each move's files from x to 8 - x and leaves ranks alone, so a line and its mirror
    // image can be checked for the same code.
    for (TMove& m : moves) {
        m.fx = std::uint8_t(8 - m.fx);
        m.tx = std::uint8_t(8 - m.tx);
    }
    return moves;
}

QString codeOf(const std::vector<TMove>& moves)
{
    // Classifies with the built-in rules directly, not through the installed classifier, and
    // returns the code as text.
    return EccoToText(BuiltInEccoClassifier()->ClassifyLine(moves));
}

} // namespace

TEST_F(EccoClassifierTest, WithoutAClassifierCodesAreZeroAndNamesEmpty)
{
    const auto none = eccoClassifier();
    // Even with nothing installed, eccoClassifier returns an object, and that object answers with
    // code 0 and empty names.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->EccoIndex(QStringLiteral("C2.5N8+7")), 0);
    EXPECT_EQ(none->EccoOpening(TextToEcco(QStringLiteral("C00"))), QString());
    EXPECT_EQ(none->EccoVariation(1), QString());
    EXPECT_EQ(none->EccoVersion(), QString());

    setEccoClassifier(std::make_shared<TFixedClassifier>());
    EXPECT_EQ(eccoClassifier()->EccoIndex(QStringLiteral("C2.5")), TextToEcco(QStringLiteral("A00")));
    // The pointer obtained earlier still answers as the empty classifier after a new one is
    // installed.
    EXPECT_EQ(none->EccoVersion(), QString()); // a holder keeps what it took
    setEccoClassifier(nullptr);
    EXPECT_EQ(eccoClassifier()->EccoIndex(QStringLiteral("C2.5")), 0);
}

// Openings as master games played them: the shortest start of each game that
// gets the code the other program gives the whole game.
TEST_F(EccoClassifierTest, ClassifiesOpeningsOfEveryFamily)
{
    // Each line is the shortest start of a master game that already gets the code given to the
    // whole game; lines marked mirrored were played with Red on the other wing.
    const struct {
        const char* moves;
        const char* code;
    } cases[] = {
        {"g0e2", "A10"},                                    // 相三进五
        {"g0e2 b9c7 g3g4", "A15"},                          // 飞相进三兵对进右马
        {"c0e2 b7e7 b0c2 b9c7 a0b0 a9b9 h0g2", "A28"},      // 飞相转屏风马对左中炮, mirrored
        {"g0e2 h7d7 h0g2 h9g7 i0h0 g6g5 h2i2", "A33"},      // 飞相进右马对左过宫炮 红直车边炮
        {"b0c2 c6c5 h2e2", "A44"},                          // 起马转中炮对进７卒, mirrored
        {"h2f2 b7e7 b0c2 b9c7 a0b0 h9i7 h0g2", "A53"},      // 仕角炮转反宫马对右中炮
        {"h2d2 h7e7 h0g2 h9g7 i0h0 i9i8", "A65"},           // 过宫炮直车对左中炮横车
        {"h2e2 h9g7", "B05"},                               // 中炮对进左马
        {"h2e2 h9g7 h0g2 i9h9 i0h0 g6g5 c3c4 h7h3", "B07"}, // 中炮对左炮封车
        {"h2e2 h9g7 h0g2 i9h9 g3g4 h7i7 b0c2 c6c5 b2b6", "B24"},
        {"h2e2 b9c7 h0g2 h7f7 i0h0 h9g7", "B31"}, // 中炮对反宫马
        {"h2e2 b9c7 h0g2 h7f7 i0h0 h9g7 b2d2 a9b9 b0c2 b7a7 c3c4 g6g5", "B44"},
        {"h2e2 b9c7 h0g2 h7f7 i0h0 h9g7 g3g4 c6c5 b0a2 g9e7 b2c2 a9b9 a0b0 b7b3 c3c4", "B56"},
        {"h2e2 h9g7 h0g2 i9h9 c3c4 g6g5 b0c2 b9c7 i0h0 b7b3 e3e4 h7h3", "C04"},
        {"h2e2 h9g7 h0g2 i9h9 c3c4 g6g5 b0c2 b9c7 i0i1 c9e7 i1f1 h7i7 b2b4", "C12"},
        {"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0a2 c6c5 h0h4", "C16"}, // 巡河车, left knight first
        {"b2e2 b9c7 b0c2 a9b9 a0b0 c6c5 b0b6 h9g7 h0g2 g6g5 i0i1 h7h6 b6b4 g9e7 c3c4", "C23"},
        {"h2e2 h9g7 h0g2 g6g5 i0h0 i9h9 h0h6 b9c7 c3c4 g7f5 b0c2", "C36"},
        {"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 c3c4 g6g5 h0h6 h7i7 h6g6 i7i8 b0c2 d9e8 b2a2 a9b9", "C46"},
        {"h2e2 h9g7 h0g2 i9h9 i0h0 g6g5 h0h6 b9c7 b2d2 a9b9", "C55"}, // 五六炮 after 过河车
        {"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0a2 g6g5 b2c2 a9b9 a0b0 b7b5", "C65"},
        {"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 g3g4 c6c5 b0a2 a6a5 b2c2 c7b5 a0a1 c9e7", "C77"},
        {"h2e2 h9g7 h0g2 i9h9 c3c4 g6g5 b0c2 b9c7 b2b4 g9e7 i0h0 h7h5", "C83"},
        {"h2e2 h9g7 h0g2 i9h9 g3g4 c6c5 i0h0 b9c7 b2b6 g9e7 b6c6", "C98"},
        {"b2e2 b7e7 b0c2 b9c7 a0a1 a9b9 a1f1 b9b5", "D05"}, // 顺炮横车对直车巡河, mirrored
        {"h2e2 h7e7 h0g2 h9g7 i0h0 b9c7 c3c4 g6g5 b0c2 b7b3", "D14"},
        {"h2e2 h7e7 h0g2 h9g7 i0h0 i9i8 b0c2 i8d8 g3g4 b9c7 c3c4 a9a8", "D29"},
        {"h2e2 h9g7 h0g2 i9h9 i0h0 h7h3 g3g4 b7e7 b0c2", "D33"}, // 封车 before 列炮
        {"h2e2 h9g7 h0g2 i9h9 c3c4 h7i7 b0c2 b7e7 g3g4", "D43"},
        {"h2e2 h9g7 h0g2 i9h9 i0h0 b7e7 b0c2 b9c7 a0b0", "D55"}, // 列炮 before 封车
        {"g3g4 g9e7 h0g2", "E02"},
        {"g3g4 b9c7 c3c4 h7g7", "E09"},
        {"g3g4 h7g7 b2e2 c9e7 h0i2 h9i7", "E16"},
        {"c3c4 b7c7 h2e2 c9e7 h0g2 i9i8 i0h0 i8b8 b0c2 b9d8 b2a2 h9i7 c2d4 d9e8", "E25"},
        {"c3c4 b7c7 h2e2 c9e7 h0g2 c6c5 i0h0 c5c4 b0a2 i9i8 a0b0", "E36"}, // 连进７卒: the pawn twice
        {"g3g4 b9c7 h0g2 c6c5", "E42"},
        {"c3c4 g6g5 h2g2 b7e7", "E48"},
        {"e3e4 e6e5", "A00"}, // 中兵: no rule
    };
    // Every line is checked both as played and with its files mirrored, so the code must not
    // depend on the wing.
    for (const auto& c : cases) {
        const std::vector<TMove> line = iccsLine(QString::fromLatin1(c.moves));
        EXPECT_EQ(codeOf(line), QLatin1String(c.code)) << c.moves;
        EXPECT_EQ(codeOf(mirrored(line)), QLatin1String(c.code)) << "mirrored: " << c.moves;
    }
    // No moves at all gives no code, whereas a line that no rule names, such as e3e4 e6e5, falls
    // to A00.
    EXPECT_EQ(codeOf({}), QString()) << "a record without moves has no opening";
}

TEST_F(EccoClassifierTest, LetterTextOfTheSeamReadsLikeTheMoves)
{
    const auto classifier = BuiltInEccoClassifier();
    // The seam takes move names as text, with or without spaces and in Chinese. Reading stops at
    // the first name that does not read, so C2.5N8+7XXXX C8.5 is classified on its first two moves
    // and gets B05, the same code as h2e2 h9g7 above.
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"C2.5N8+7N2+3R9.8R1.2C8+4P3+1C2.5N8+7", "D33"}, // the letters the record manager sends
        {"C2.5 N8+7 N2+3 R9.8 R1.2 C8+4 P3+1 C2.5 N8+7", "D33"},
        {"炮二平五炮８平５", "D00"},                       // Chinese names read too
        {"C2.5N8+7XXXX C8.5", "B05"},                     // reading ends at a name that does not read
        {"", ""},
        {"P5+1", "A00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EccoToText(classifier->EccoIndex(QString::fromUtf8(c.text))), QLatin1String(c.code)) << c.text;
    EXPECT_EQ(classifier->EccoOpening(TextToEcco(QStringLiteral("C65"))), QStringLiteral("五七炮对屏风马进７卒"));
    EXPECT_EQ(classifier->EccoVariation(TextToEcco(QStringLiteral("C65"))), QStringLiteral("红左直车对黑右直车右炮巡河"));
    // A code can have an opening name with an empty variation, while a code outside the table,
    // such as A99, has no name at all.
    EXPECT_EQ(classifier->EccoVariation(TextToEcco(QStringLiteral("A10"))), QString());
    EXPECT_EQ(classifier->EccoOpening(TextToEcco(QStringLiteral("A99"))), QString()) << "not a code of the system";
    EXPECT_EQ(classifier->EccoVersion(), QStringLiteral("Dorvanta ECCO rules 1"));
}

TEST_F(EccoClassifierTest, ShippedFilesAreTheBuiltInRulesAndTheWholeCodeTable)
{
    QString error;
    // Loading the shipped rules and code table gives 260 codes from A00 to E48, and the loaded
    // rules classify the sample line as the built-in ones do.
    const auto shipped = LoadEccoClassifier(QStringLiteral(DV_SHIPPED_DATAS_DIR "/ecco-rules.txt"),
                                            QStringLiteral(DV_SHIPPED_DATAS_DIR "/ecco-codes.tsv"), &error);
    ASSERT_NE(shipped, nullptr) << qPrintable(error);
    EXPECT_EQ(shipped->Names().Codes().size(), 260);
    EXPECT_EQ(shipped->Names().Codes().front(), QStringLiteral("A00"));
    EXPECT_EQ(shipped->Names().Codes().back(), QStringLiteral("E48"));
    EXPECT_EQ(shipped->EccoIndex(QStringLiteral("C2.5N8+7N2+3R9.8R1.2")),
              BuiltInEccoClassifier()->EccoIndex(QStringLiteral("C2.5N8+7N2+3R9.8R1.2")));

    // A missing rules file yields nullptr and an error that names the path.
    EXPECT_EQ(LoadEccoClassifier(QStringLiteral("/nonexistent/ecco-rules.txt"),
                                 QStringLiteral(DV_SHIPPED_DATAS_DIR "/ecco-codes.tsv"), &error),
              nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/ecco-rules.txt"))) << qPrintable(error);
}

TEST_F(EccoClassifierTest, RulesThatAnswerAnUnnamedCodeAreRefused)
{
    QString error;
    const QString names = QStringLiteral("code\topening\tvariation\nA10\t飞相局\t\n");
    // A rule whose code is missing from the names table makes the whole classifier fail to build,
    // and the error names the code.
    EXPECT_NE(MakeEccoClassifier(QStringLiteral("A10 相三进五\n"), names, &error), nullptr);
    EXPECT_EQ(MakeEccoClassifier(QStringLiteral("A10 相三进五\n  A11 象７进５\n"), names, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("A11"))) << qPrintable(error);
    // A names table whose data row lacks the tab-separated columns is refused too; the header
    // counts as row 1, so the first data row is row 2.
    EXPECT_EQ(MakeEccoClassifier(QStringLiteral("A10 相三进五\n"), QStringLiteral("code\nA10\n"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("ecco-codes.tsv, row 2"))) << qPrintable(error);
}

// The goal is 98 % agreement with another program on these games; every
// game where the two differ is listed, so that a change to the rules or the
// matcher that moves any other game shows here.
TEST_F(EccoClassifierTest, AgreesWithAnotherProgramOnMasterGames)
{
    QFile pgn(QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn"));
    QFile codes(QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-ecco.tsv"));
    ASSERT_TRUE(pgn.open(QIODevice::ReadOnly) && codes.open(QIODevice::ReadOnly));
    // Splitting on the event tag yields one chunk per game, in file order.
    const QStringList games = QString::fromUtf8(pgn.readAll()).split(QStringLiteral("[Event "), Qt::SkipEmptyParts);
    std::map<int, QString> expected;
    // Each row holds a game number and the code the other program gave that game, keyed by the
    // number.
    for (const QString& row : QString::fromUtf8(codes.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList cells = row.split(QLatin1Char('\t'));
        expected[cells[0].toInt()] = cells[1];
    }
    ASSERT_EQ(games.size(), 1391);
    ASSERT_EQ(expected.size(), 1391u);

    static const QRegularExpression move(QStringLiteral("\\b[a-i][0-9][a-i][0-9]\\b"));
    std::map<int, QString> differing;
    // Games are numbered from 1 in file order so that they line up with the keys of the code
    // table.
    for (int n = 1; n <= int(games.size()); ++n) {
        QStringList words;
        // Only the first EccoPlies coordinate moves of a game are taken; the word boundaries keep
        // the pattern from matching inside longer tokens.
        for (auto it = move.globalMatch(games[n - 1]); it.hasNext() && words.size() < EccoPlies;)
            words << it.next().captured();
        const QString code = codeOf(iccsLine(words.join(QLatin1Char(' '))));
        if (code != expected[n])
            differing[n] = expected[n] + QStringLiteral(" -> ") + code;
    }
    // Worked: three differing games leave 1388 of 1391 in agreement, about 99.78 %.
    const double agreement = 100.0 * double(1391 - differing.size()) / 1391.0;
    std::printf("ECCO agreement with the other program: %zu of 1391 games differ, %.2f %% agree\n", differing.size(),
                agreement);
    // Where the other program's choice turns on move orders no rule of the
    // system names (see the note on the rules).
    const std::map<int, QString> known = {
        {342, QStringLiteral("B53 -> B30")}, // 反宫马: 马８进７ only at Black's 5th move
        {354, QStringLiteral("C60 -> C65")}, // 五七炮 chosen before 屏风马 was complete
        {805, QStringLiteral("C60 -> C61")}, // 五七炮 after 过河车 and 左边马
    };
    // The differing games must equal the known list exactly, so a game that newly differs and a
    // listed game that comes to agree both fail the test.
    EXPECT_EQ(differing, known);
    EXPECT_GE(agreement, 98.0);
}
