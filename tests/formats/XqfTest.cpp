// XQStudio files: every version written by the real program, a reading
// oracle from another library, our own version 10 files read back, and
// damaged input.

#include "FormatTestSupport.h"
#include "LoadedRecordSupport.h"

#include "core/Fen.h"
#include "core/HeaderNames.h"
#include "formats/ChineseCodec.h"
#include "formats/XQXQFFile.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace dv;
using namespace dv::test;

namespace {

// The files for this format live in an xqf folder under the test data path.
QString xqfPath(const char* name) { return dataPath(QStringLiteral("xqf/") + QString::fromUtf8(name)); }

// One real file and what it must load as; version is the byte at offset 2.
struct TRealXqf {
    const char* file;
    int version;
    const char* title;
    const char* red;
    const char* black;
    int dropped; // moves the validation refuses, with their subtrees
};

// Versions 10, 16 and 18 appear here. The header texts are empty where the file holds none.
const TRealXqf RealFiles[] = {
    {"030-huang-vs-feng.xqf", 18, "030-黄松轩先胜冯敬如", "黄松轩", "冯敬如", 0},
    {"BadMoveTest1.xqf", 10, "砍瓜切菜 vs. 金松擂台", "砍瓜切菜", "金松擂台", 0},
    {"BadMoveTest3.xqf", 18, "", "", "", 1},
    {"BadMoveTest4.xqf", 18, "", "", "", 0},
    {"EmptyTest.xqf", 18, "雅趣居士(日帅)-负-甄珍(日帅)", "雅趣居士(日帅)", "甄珍(日帅)", 0},
    {"FiveGoatsTest.xqf", 18, "“五羊杯”象棋赛(第01届-第21届)", "小红", "小黑", 0},
    {"NoMove.xqf", 18, "", "", "", 0},
    {"UnitTest.xqf", 18, "标题", "红方棋手", "黑方棋手", 0},
    {"game_test.xqf", 18, "", "", "", 0},
    {"game_varations.xqf", 18, "中炮对屏风马", "红方棋手", "黑方棋手", 0},
    {"pawn_move.xqf", 18, "", "", "", 0},
    {"save.xqf", 18, "", "", "", 0},
    {"test.xqf", 18, "仙人指路对起马局", "柳大华", "吕  钦", 0},
    {"test2.xqf", 18, "", "", "", 0},
    {"test_5_variations.xqf", 18, "无标题", "", "", 0},
    {"ucci_test1.xqf", 16, "第006局 蝇垂骥尾", "", "", 0},
    {"ucci_test2.xqf", 16, "第281局 前后一辙", "", "", 0},
};

TEST(XqfRealFiles, EveryVersionLoadsWithItsHeaderTexts)
{
    for (const TRealXqf& f : RealFiles) {
        SCOPED_TRACE(f.file);
        const QByteArray bytes = readBytes(xqfPath(f.file));
        // Every real file is larger than 1024 bytes, which the mutation test below also relies on.
        ASSERT_GT(bytes.size(), 1024);
        EXPECT_EQ(std::uint8_t(bytes[2]), f.version);

        TXQXQFFile format;
        TMoveManage record;
        const TLoadOutcome outcome = loadValidated(format, xqfPath(f.file), record);
        EXPECT_EQ(outcome.result, xrOK);
        // Nodes dropped by validation are counted as read minus kept.
        EXPECT_EQ(outcome.nodesRead - outcome.nodesKept, f.dropped);
        EXPECT_EQ(record.header.name, QString::fromUtf8(f.title));
        EXPECT_EQ(record.header.red, QString::fromUtf8(f.red));
        EXPECT_EQ(record.header.black, QString::fromUtf8(f.black));
        // Both kings on the board show the position was read.
        EXPECT_TRUE(findpiece(record.header.board, {pkKing, pcRed}));
        EXPECT_TRUE(findpiece(record.header.board, {pkKing, pcBlack}));
    }
}

TEST(XqfRealFiles, ManyVariationsAndCommentsSurviveValidation)
{
    TXQXQFFile format;
    TMoveManage record;
    ASSERT_EQ(format.LoadFromFile(xqfPath("FiveGoatsTest.xqf"), record.header, record.rootmovenode()), xrOK);
    const int nodes = record.NodeCount();
    const int leaves = leafCount(record.rootmovenode());
    // Validating this file keeps every node and every leaf.
    EXPECT_TRUE(record.ValidateTree());
    EXPECT_EQ(record.NodeCount(), nodes);
    EXPECT_EQ(leafCount(record.rootmovenode()), leaves);
    EXPECT_GT(leaves, 300);

    TMoveManage commented;
    loadValidated(format, xqfPath("test.xqf"), commented);
    EXPECT_TRUE(commented.rootmovenode().comment.contains(QStringLiteral("中立杯")));
    int withComment = 0;
    ForEachNode(commented.rootmovenode(), [&](const TMoveNode& n) { withComment += n.comment.isEmpty() ? 0 : 1; });
    EXPECT_GT(withComment, 5);
}

// Another program's reading of ucci_test1.xqf: the start FEN and side, the
// main line by name, the result.
TEST(XqfRealFiles, ReadsLikeAnotherProgram)
{
    // The oracle's lines hold the start FEN's board and side first, one move name per middle line,
    // and the result last.
    const QStringList oracle = QString::fromUtf8(readBytes(xqfPath("ucci_test1.moves.txt")))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(oracle.size(), 3);
    TXQXQFFile format;
    TMoveManage record;
    ASSERT_EQ(loadValidated(format, xqfPath("ucci_test1.xqf"), record).result, xrOK);

    // The counters 0 and 1 only complete the FEN; sections 0 and 1 hold the board and side.
    const QString fen = PositionToFEN(record.header.board, TPieceColor(record.header.color), 0, 1);
    EXPECT_EQ(fen.section(QLatin1Char(' '), 0, 1), oracle.front().trimmed());
    QStringList expected;
    for (qsizetype i = 1; i + 1 < oracle.size(); ++i)
        expected << oracle[i].trimmed();
    EXPECT_EQ(mainLineNames(record.rootmovenode()), expected);
    EXPECT_EQ(RecordResultName(record.header.recordresult, lgSimplified), oracle.back().trimmed());
}

// A record with a variation at several plies, comments and every header
// field the format carries.
TEST(XqfWriting, Version10RoundTripKeepsTreeAndCarriedHeader)
{
    TXQDataHeader header = filledHeader(3);
    header.name = QStringLiteral("第一届“五羊杯”全国象棋冠军邀请赛");
    header.recordresult = 2;
    header.recordtype = 2;
    auto root = NewRootNode();
    buildRandomTree(*root, 11, 60);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("round.xqf"));
    TXQXQFFile format;
    ASSERT_EQ(format.SaveToFile(path, header, *root), xrOK);
    // The written file is version 10.
    EXPECT_EQ(readBytes(path).at(2), 10);

    TMoveManage record;
    ASSERT_EQ(loadValidated(format, path, record).result, xrOK);
    EXPECT_EQ(treeOutline(record.rootmovenode()), treeOutline(*root));
    const TXQDataHeader& read = record.header;
    // The texts the format carries, compared one by one through member pointers.
    for (auto field : {&TXQDataHeader::name, &TXQDataHeader::contest, &TXQDataHeader::date, &TXQDataHeader::site,
                       &TXQDataHeader::red, &TXQDataHeader::black, &TXQDataHeader::timerule,
                       &TXQDataHeader::redtime, &TXQDataHeader::blacktime, &TXQDataHeader::commentator,
                       &TXQDataHeader::creator})
        EXPECT_EQ(read.*field, header.*field);
    EXPECT_EQ(read.recordresult, 2);
    EXPECT_EQ(read.recordtype, 2);
    EXPECT_EQ(read.board, InitialBoard);
    EXPECT_EQ(read.color, pcRed);
}

struct TStoredNumbers {
    int recordtype, recordresult;
    int typeRead, resultRead;
};

TEST(XqfWriting, RecordTypeAndResultAsTheBytesHoldThem)
{
    // Type 0 has no byte of its own: it is stored as 255 and comes back as 256.
    const TStoredNumbers cases[] = {{1, 0, 1, 0}, {4, 3, 4, 3}, {0, 1, 256, 1}, {2, 4, 2, 3}};
    // Each case saves a root-only record and reads it back. Result 4 comes back as 3, as the last
    // case records.
    TXQXQFFile format;
    for (const TStoredNumbers& c : cases) {
        TXQDataHeader header;
        InitHeader(header);
        header.board = InitialBoard;
        header.recordtype = c.recordtype;
        header.recordresult = c.recordresult;
        auto root = NewRootNode();
        const QByteArray bytes = format.SaveToBytes(header, *root);
        TXQDataHeader read;
        auto readRoot = NewRootNode();
        ASSERT_EQ(format.LoadFromBytes(bytes, read, *readRoot), xrOK);
        EXPECT_EQ(read.recordtype, c.typeRead) << c.recordtype;
        EXPECT_EQ(read.recordresult, c.resultRead) << c.recordresult;
    }
}

TEST(XqfWriting, EndgameWithBlackToMoveReadsBackBlack)
{
    TMoveManage source;
    TPieceColor side = pcRed;
    int noCapture = 0, number = 1;
    ASSERT_TRUE(FENToPosition(QStringLiteral("3ak4/9/4b4/9/9/9/9/3R5/4c4/4K4 b - - 0 1"), source.header.board, side,
                              noCapture, number));
    source.header.color = side;
    source.ValidateTree();
    // Black's king moves in the endgame, so the tree's single ply is Black's.
    ASSERT_TRUE(source.movestring(QStringLiteral("将５平６"), QStringLiteral("黑先"), true));

    TXQXQFFile format;
    TXQDataHeader read;
    auto root = NewRootNode();
    ASSERT_EQ(format.LoadFromBytes(format.SaveToBytes(source.header, source.rootmovenode()), read, *root), xrOK);
    EXPECT_EQ(read.board, source.header.board); // absent pieces stay off the board
    EXPECT_EQ(read.color, pcBlack);
    EXPECT_EQ(treeOutline(*root), treeOutline(source.rootmovenode()));
}

TEST(XqfWriting, LongTextsAreCutBetweenCharacters)
{
    TXQDataHeader header;
    InitHeader(header);
    header.board = InitialBoard;
    header.red = QStringLiteral("一二三四五六七八九十"); // 20 GBK bytes in a field of 15
    auto root = NewRootNode();
    TXQXQFFile format;
    TXQDataHeader read;
    ASSERT_EQ(format.LoadFromBytes(format.SaveToBytes(header, *root), read, *root), xrOK);
    // Fifteen bytes hold seven two-byte characters. The eighth would be split, so it is dropped
    // whole.
    EXPECT_EQ(read.red, QStringLiteral("一二三四五六七"));
}

TEST(XqfReading, TextEncodingFollowsTheSetting)
{
    TXQDataHeader header;
    InitHeader(header);
    header.board = InitialBoard;
    auto root = NewRootNode();
    TXQXQFFile format;
    QByteArray bytes = format.SaveToBytes(header, *root);
    const QByteArray big5 = EncodeChinese(QStringLiteral("象棋對局"), TChineseCodec::Big5);
    // Byte 80 is the title's length and its text starts at 81, so a Big5 title replaces the saved
    // one.
    bytes[80] = char(big5.size());
    bytes.replace(81, big5.size(), big5);

    TXQDataHeader read;
    // ReadCode 1 decodes texts as Big5; with 0 the same bytes give another text.
    format.ReadCode = 1;
    ASSERT_EQ(format.LoadFromBytes(bytes, read, *root), xrOK);
    EXPECT_EQ(read.name, QStringLiteral("象棋對局"));
    format.ReadCode = 0;
    ASSERT_EQ(format.LoadFromBytes(bytes, read, *root), xrOK);
    EXPECT_NE(read.name, QStringLiteral("象棋對局"));
}

struct TRefusedFile {
    const char* what;
    QByteArray bytes;
    TXQFileResult result;
};

TEST(XqfReading, RefusedFiles)
{
    // A changed first byte fails the signature check.
    QByteArray notXq = readBytes(xqfPath("test2.xqf"));
    notXq[0] = 'Z';
    const TRefusedFile cases[] = {
        {"signature", notXq, xrUnsupported},
        {"header cut short", readBytes(xqfPath("test2.xqf")).left(300), xrFileReadError},
        {"empty", QByteArray(), xrFileReadError},
    };
    QTemporaryDir dir;
    TXQXQFFile format;
    for (const TRefusedFile& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("refused.xqf"));
        ASSERT_TRUE(writeBytes(path, c.bytes));
        TMoveManage record;
        EXPECT_EQ(format.LoadFromFile(path, record.header, record.rootmovenode()), c.result);
    }
    TMoveManage record;
    EXPECT_EQ(format.LoadFromFile(dir.filePath(QStringLiteral("missing.xqf")), record.header, record.rootmovenode()),
              xrFileReadError);
    QBuffer stream;
    stream.setData(readBytes(xqfPath("test2.xqf")));
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    // A whole, valid file is refused as unsupported when given as a stream.
    EXPECT_EQ(format.LoadFromStream(stream, record.header, record.rootmovenode()), xrUnsupported);
}

TEST(XqfReading, CutTreeKeepsTheNodesBeforeTheCut)
{
    const QByteArray whole = readBytes(xqfPath("FiveGoatsTest.xqf"));
    TXQXQFFile format;
    TMoveManage full, cut;
    ASSERT_EQ(format.LoadFromBytes(whole, full.header, full.rootmovenode()), xrOK);
    // Half a file still loads with xrOK, and the tree holds what was read before the cut.
    ASSERT_EQ(format.LoadFromBytes(whole.left(whole.size() / 2), cut.header, cut.rootmovenode()), xrOK);
    const QStringList fullOutline = treeOutline(full.rootmovenode());
    const QStringList cutOutline = treeOutline(cut.rootmovenode());
    EXPECT_GT(cutOutline.size(), 100);
    EXPECT_LT(cutOutline.size(), fullOutline.size());
    // The cut outline must match the start of the full outline line for line.
    EXPECT_EQ(cutOutline, fullOutline.mid(0, cutOutline.size()));
}

// Random byte changes in an obscured and a plain file, header and tree
// alike: every load ends with a result and a tree the validation can walk.
TEST(XqfReading, MutatedFilesNeverCrash)
{
    // A fixed seed makes each run mutate the same bytes.
    std::mt19937 random(7);
    TXQXQFFile format;
    for (const char* name : {"test.xqf", "BadMoveTest1.xqf", "ucci_test1.xqf"}) {
        const QByteArray original = readBytes(xqfPath(name));
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = original;
            const int changes = 1 + int(random() % 8);
            for (int i = 0; i < changes; ++i) {
                // Half the changes land in the first 64 bytes and the rest past 1024, a range that
                // needs files over 1024 bytes.
                const qsizetype at = random() % 2 ? random() % 64 : 1024 + random() % (bytes.size() - 1024);
                bytes[at] = char(random());
            }
            if (random() % 4 == 0)
                bytes.truncate(random() % bytes.size());
            TMoveManage record;
            const TXQFileResult result = format.LoadFromBytes(bytes, record.header, record.rootmovenode());
            // Damaged input may end only with one of these three results.
            ASSERT_TRUE(result == xrOK || result == xrUnsupported || result == xrFileReadError) << result;
            record.ValidateTree();
            // Whatever was read, the root survives validation.
            ASSERT_GE(record.NodeCount(), 1);
        }
    }
}

} // namespace
