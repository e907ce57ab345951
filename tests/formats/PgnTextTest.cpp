// PGN reading and writing rules on small texts: tags, the choice between
// coordinate and Chinese moves, where comments go, the layout we write, the
// encodings of saved files, and damaged text.

#include "FormatTestSupport.h"
#include "LoadedRecordSupport.h"

#include "core/Fen.h"
#include "formats/ChineseCodec.h"
#include "formats/PgnEncoding.h"
#include "formats/XQPGNFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace dv;
using namespace dv::test;

namespace {

const QString GameTag = QStringLiteral("[Game \"Chinese Chess\"]\r\n");

// Parses from a string, so no file name is involved. The tree is validated after the load, but the
// value returned is the load result. The same record may be passed in again, as TagsAndStart does
// for its second text.
TXQFileResult readText(const QString& text, TMoveManage& record)
{
    TXQPGNFile format;
    const TXQFileResult result = format.LoadFromText(text, record.header, record.rootmovenode());
    record.ValidateTree();
    return result;
}

// Plies are counted from the root, so 0 is the comment before the first move. A missing node gives
// a text no test expects, so a line that was cut short fails the comparison instead of
// dereferencing null.
QString commentAt(TMoveManage& record, int no)
{
    const TMoveNode* node = FindNodeByNo(record.rootmovenode(), no);
    return node ? node->comment : QStringLiteral("<no node>");
}

TEST(PgnReading, TagsAndStart)
{
    TMoveManage record;
    ASSERT_EQ(readText(GameTag + QStringLiteral("[Event \"全国赛\"]\n[Red \"甲\"]\n[RedTeam \"A队\"]\n"
                                                "[Black \"乙\"]\n[Result \"0-1\"]\n[ECCO \"C83x\"]\n"
                                                "[Date \"1999\"]\n[Site \"北京\"]\n[Round \"3\"]\n"
                                                "1. 炮二平五 马８进７\n"),
                       record),
              xrOK);
    const TXQDataHeader& h = record.header;
    EXPECT_EQ(h.name, QStringLiteral("全国赛"));
    EXPECT_EQ(h.red, QStringLiteral("甲"));
    EXPECT_EQ(h.redteam, QStringLiteral("A队"));
    EXPECT_EQ(h.black, QStringLiteral("乙"));
    // A Result of "0-1" is kept as 2; the writing tests show that 1 is written as "1-0".
    EXPECT_EQ(h.recordresult, 2);
    EXPECT_EQ(h.date, QStringLiteral("1999"));
    EXPECT_EQ(h.site, QStringLiteral("北京"));
    EXPECT_EQ(h.round, QStringLiteral("3"));
    // With no FEN tag the record type is 1 and the board is the standard start. Once a FEN tag is
    // read, the type becomes 3.
    EXPECT_EQ(h.recordtype, 1);
    EXPECT_EQ(h.board, InitialBoard);
    EXPECT_EQ(mainLineIccs(record.rootmovenode()), QStringList({"H2-E2", "H9-G7"}));

    // Black to move at move 12. The blank column after "12." stands for Red's missing move, and
    // the bout number comes from the FEN's last field.
    ASSERT_EQ(readText(GameTag + QStringLiteral("[FEN \"4k4/9/9/9/9/9/9/9/4A4/3K5 b - - 0 12\"]\n"
                                                "12.          将５进１\n"),
                       record),
              xrOK);
    EXPECT_EQ(record.header.recordtype, 3);
    EXPECT_EQ(record.header.color, pcBlack);
    EXPECT_EQ(record.header.bout, 12);
    EXPECT_EQ(mainLineIccs(record.rootmovenode()), QStringList({"E9-E8"}));
}

struct TRefusal {
    const char* what;
    QString text;
};

TEST(PgnReading, RefusedTexts)
{
    // Each text names its failure in what, which is streamed into the failure message. In the last
    // case, chopped(1) drops the final fullmove digit of InitialFEN and puts "x" in its place.
    const TRefusal cases[] = {
        {"no Game tag and no move", QStringLiteral("[Event \"x\"]\n1. 炮九平五\n")},
        {"another game", QStringLiteral("[Game \"Chess\"]\n1. 炮二平五\n")},
        {"no Game tag and a chess position",
         QStringLiteral("[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n1. e4\n")},
        {"unknown notation", GameTag + QStringLiteral("[Format \"WXF\"]\n1. C2.5\n")},
        {"unreadable FEN", GameTag + QStringLiteral("[FEN \"rnbakabnr/9 w\"]\n1. 炮二平五\n")},
        {"FEN counter not a number", GameTag + QStringLiteral("[FEN \"") + InitialFEN.chopped(1) +
                                         QStringLiteral("x\"]\n")},
    };
    for (const TRefusal& c : cases) {
        TMoveManage record;
        EXPECT_EQ(readText(c.text, record), xrFormatError) << c.what;
    }
    // Most files found on the web have no Game tag.
    for (const QString& text : {QStringLiteral("[Event \"x\"]\n1. 炮二平五\n"), QStringLiteral("1. h2e2 h9g7\n"),
                                QStringLiteral("[Game \" chinese chess \"]\n"),
                                QStringLiteral("[FEN \"4k4/9/9/9/9/9/9/9/9/4K4 w\"]\n{a position}\n")}) {
        TMoveManage record;
        EXPECT_EQ(readText(text, record), xrOK) << text.toStdString();
    }
    // The Format tag is matched without regard to case for ICCS. Only the value WXF is refused
    // above.
    for (const char* format : {"Chinese", "ICCS", "iccs"}) {
        TMoveManage record;
        EXPECT_EQ(readText(GameTag + QStringLiteral("[Format \"%1\"]\n1. 炮二平五\n").arg(QLatin1String(format)), record),
                  xrOK)
            << format;
    }
}

TEST(PgnReading, MoveNotationAndWhereReadingStops)
{
    struct TCase {
        const char* what;
        QString moves;
        QStringList expected;
    };
    // Each case lists the main line as ICCS squares. In the stopping cases the moves after the
    // refused one are never read, even when legal on their own. For example, A0-A5 runs into Red's
    // own pawn on A3, so B9-C7 is dropped.
    const TCase cases[] = {
        {"Chinese, both digit forms", QStringLiteral("1. 炮二平五 马8进7 2. 马二进三 車９平８"),
         {"H2-E2", "H9-G7", "H0-G2", "I9-H9"}},
        {"coordinates anywhere outside tags decide", QStringLiteral("1. 炮二平五 H9-G7 {B0-C2}"), {"H9-G7"}},
        {"a move that does not fit stops the line", QStringLiteral("1. 炮二平五 马８进７ 2. 炮五进九 马２进３"),
         {"H2-E2", "H9-G7"}},
        {"coordinates the rules refuse stop the line", QStringLiteral("1. H2-E2 H9-G7 2. A0-A5 B9-C7"),
         {"H2-E2", "H9-G7"}},
    };
    for (const TCase& c : cases) {
        TMoveManage record;
        ASSERT_EQ(readText(GameTag + c.moves, record), xrOK) << c.what;
        EXPECT_EQ(mainLineIccs(record.rootmovenode()), c.expected) << c.what;
    }
}

TEST(PgnReading, CommentsFindTheirMove)
{
    struct TCase {
        const char* what;
        QString text;
        // Ply 0 is the root, so its comment is the one written before move 1.
        std::map<int, QString> expected; // ply -> comment
    };
    // This FEN ends after the side to move, with no castling, counters or move number, and it is
    // still read.
    const QString blackFirst = QStringLiteral("[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b\"]\n");
    const TCase cases[] = {
        {"Chinese, red first",
         GameTag + QStringLiteral("{开局}\n1. 炮二平五 {红一} 马８进７ {黑一}\n2. 马二进三 {红二} 车９平８\n"),
         {{0, "开局"}, {1, "红一"}, {2, "黑一"}, {3, "红二"}, {4, ""}}},
        {"coordinates: after Black's move it goes to Black's move",
         GameTag + QStringLiteral("1. H2-E2 {红} H9-G7 {黑}\n2. H0-G2 {二}\n"), {{1, "红"}, {2, "黑"}, {3, "二"}}},
        {"Chinese, black first",
         GameTag + blackFirst + QStringLiteral("  1.          炮８平５ {黑一}\n2. 炮二平五 {红二} 马８进７ {黑二}\n"),
         {{1, "黑一"}, {2, "红二"}, {3, "黑二"}}},
        {"a later comment of the same move wins", GameTag + QStringLiteral("1. 炮二平五 {a} {b}\n"), {{1, "b"}}},
        {"a comment before any tag or number is dropped", QStringLiteral("{lost}") + GameTag, {{0, ""}}},
        {"a number beyond the line is dropped", GameTag + QStringLiteral("1. 炮二平五 9. {far}"), {{1, ""}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TMoveManage record;
        ASSERT_EQ(readText(c.text, record), xrOK);
        for (const auto& [no, comment] : c.expected)
            EXPECT_EQ(commentAt(record, no), comment) << no;
    }
}

TEST(PgnFiles, FileLevelRules)
{
    QTemporaryDir dir;
    TXQPGNFile format;
    // A line break and 120 spaces after the last move, to check that trailing blank text is
    // accepted.
    const QString padding = QStringLiteral("\r\n") + QString(120, u' ');
    struct TCase {
        const char* name;
        QByteArray bytes;
        TXQFileResult result;
    };
    const TCase cases[] = {
        {"empty.pgn", "\r\n  \r\n", xrFormatError},
        {"short.pgn", (GameTag + QStringLiteral("1. H2-E2")).toUtf8(), xrOK},
        {"未命名对局.pgn", (GameTag + QStringLiteral("[Event \"  \"]\n1. H2-E2") + padding).toUtf8(), xrOK},
    };
    for (const TCase& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(writeBytes(path, c.bytes));
        TMoveManage record;
        EXPECT_EQ(format.LoadFromFile(path, record.header, record.rootmovenode()), c.result) << c.name;
        if (c.result == xrOK) {
            EXPECT_EQ(record.header.name, QFileInfo(path).completeBaseName());
        }
    }
    TMoveManage record;
    // Reading a file that is not there and saving into a folder that is not there give distinct
    // error results.
    EXPECT_EQ(format.LoadFromFile(dir.filePath(QStringLiteral("missing.pgn")), record.header, record.rootmovenode()),
              xrFileReadError);
    EXPECT_EQ(format.SaveToFile(dir.filePath(QStringLiteral("no/such/folder.pgn")), record.header,
                                record.rootmovenode()),
              xrFileWriteError);
}

TEST(PgnEncodingDetection, LegacyBytes)
{
    struct TCase {
        const char* what;
        QByteArray bytes;
        TChineseCodec codec;
    };
    // Non-ASCII bytes appear in a tag and in a comment. The expected codec must therefore come
    // from the move text. Where no Chinese move appears, as with coordinates or tags only, GBK is
    // the result.
    const QByteArray tags = "[Game \"Chinese Chess\"]\r\n[Red \"\xCF\xF3\"]\r\n{\xA4\x40}\r\n";
    const TCase cases[] = {
        {"GBK 平 early", tags + EncodeChinese(QStringLiteral("1. 炮二平五 马８进７"), TChineseCodec::GBK),
         TChineseCodec::GBK},
        {"Big5 moves", tags + EncodeChinese(QStringLiteral("1. 炮二平五 馬８進７"), TChineseCodec::Big5),
         TChineseCodec::Big5},
        {"coordinates first", tags + "  H2-E2 H9-G7", TChineseCodec::GBK},
        {"tags only", tags, TChineseCodec::GBK},
        {"GBK 进 after another lead byte",
         tags + "1.      " + EncodeChinese(QStringLiteral("兵七进一"), TChineseCodec::GBK), TChineseCodec::GBK},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DetectPgnLegacyCodec(c.bytes), c.codec) << c.what;
}

// Writing: the example layout of a record with a comment between Red's and
// Black's moves.
TEST(PgnWriting, ChineseLayout)
{
    TMoveManage record;
    // The comment sits on ply 3, Red's second move. So Black's reply at ply 4 has to be printed
    // again under "2." with a blank column.
    playRecord(record, {"炮二平五", "马８进７", "马二进三", "车９平８"}, {{3, "comment"}});
    // The expected Event line shows that a quote followed by ] gets a space between them, and
    // braces become angle brackets. So a"]b{c} is written as a" ]b<c>.
    record.header.name = QStringLiteral("a\"]b{c}");
    TXQPGNFile format;
    // The text ends with CRLF, so the split leaves an empty last item, and the expected list ends
    // with "".
    const QStringList lines = format.SaveToText(record.header, record.rootmovenode()).split(QStringLiteral("\r\n"));
    const QStringList expected = {
        "[Game \"Chinese Chess\"]",
        "[Event \"a\" ]b<c>\"]",
        "[Round \"\"]",
        "[Date \"\"]",
        "[Site \"\"]",
        "[Red \"\"]",
        "[RedTeam \"\"]",
        "[Black \"\"]",
        "[BlackTeam \"\"]",
        "[Result \"*\"]",
        "[ECCO \"\"]",
        "[FEN \"" + InitialFEN + "\"]",
        "  1. 炮二平五 马８进７",
        "  2. 马二进三",
        "{comment}",
        "  2.          车９平８",
        " *",
        "",
    };
    // Every tag is written even when empty, the FEN tag included, and an unset result is written
    // as "*".
    EXPECT_EQ(lines, expected);
}

// Our own files read back with every comment on its move: the root's, both
// sides' and comments on consecutive moves, in both notations, with either
// side moving first and from a later move number.
TEST(PgnWriting, CommentsOfBothSidesReadBackOnTheirMoves)
{
    const QString board = QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");
    const QStringList redFirst = {"炮二平五", "马８进７", "马二进三", "车９平８", "车一平二", "炮８进４"};
    const QStringList blackFirst = {"炮８平５", "炮二平五", "马８进７", "马二进三", "车９平８", "车一平二"};
    struct TCase {
        const char* what;
        bool iccs;
        QString fen;
        QStringList moves;
    };
    const TCase cases[] = {
        {"Chinese, red first", false, QString(), redFirst},
        {"ICCS, red first", true, QString(), redFirst},
        {"Chinese, black first", false, board + QStringLiteral(" b - - 0 1"), blackFirst},
        {"ICCS, black first", true, board + QStringLiteral(" b - - 0 1"), blackFirst},
        {"ICCS, black first at move 12", true, board + QStringLiteral(" b - - 0 12"), blackFirst},
    };
    // Ply 5 has no comment, so the comments on plies 3 and 4 (two moves in a row) and the one on
    // ply 6 must each land on their own move.
    const std::map<int, QString> comments = {{0, "开局"}, {1, "第一步"}, {2, "应着"}, {3, "三"}, {4, "四"}, {6, "末着"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TMoveManage record;
        playRecord(record, c.moves, comments, c.fen);
        TXQPGNFile format;
        // When true, moves are written as coordinates and the text carries a Format tag of ICCS;
        // false gives Chinese names.
        format.WriteICCS = c.iccs;
        const QString text = format.SaveToText(record.header, record.rootmovenode());
        TMoveManage read;
        ASSERT_EQ(readText(text, read), xrOK);
        // The text is streamed so that a failed comparison shows what was written.
        EXPECT_EQ(treeOutline(read.rootmovenode()), treeOutline(record.rootmovenode())) << text.toStdString();
    }
}

TEST(PgnWriting, CoordinatesWithBlackFirstAndOnlyTheSelectedLine)
{
    TMoveManage record;
    // The root comment contains braces, which come back as angle brackets.
    playRecord(record, {"炮８平５", "炮二平五", "马８进７"}, {{0, "{黑先}"}},
         QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1"));
    record.header.recordresult = 1;
    // Goes back to ply 1 so that the next move becomes a second choice at ply 2. That choice is
    // selected, and only the selected line is written. The old 马８进７ is therefore absent from the
    // text.
    record.gohere(1);
    ASSERT_TRUE(record.movestring(QStringLiteral("马二进三"), QString(), true)); // a variation, now selected
    TXQPGNFile format;
    format.WriteICCS = true;
    const QString text = format.SaveToText(record.header, record.rootmovenode());
    // With Black first in coordinates, the blank Red column is six characters wide. A recordresult
    // of 1 ends the text with 1-0.
    EXPECT_TRUE(text.contains(QStringLiteral("[Format \"ICCS\"]\r\n{<黑先>}\r\n  1.       H7-E7\r\n  2. H0-G2\r\n 1-0\r\n")))
        << text.toStdString();

    TMoveManage read;
    ASSERT_EQ(readText(text, read), xrOK);
    EXPECT_EQ(mainLineIccs(read.rootmovenode()), QStringList({"H7-E7", "H0-G2"}));
    EXPECT_EQ(read.header.color, pcBlack);
    EXPECT_EQ(read.header.recordresult, 1);
    EXPECT_EQ(read.rootmovenode().comment, QStringLiteral("<黑先>"));
}

// A written record reads back with its line, comments and carried header,
// in every save encoding and through the stream form.
TEST(PgnWriting, RoundTripInEverySaveEncoding)
{
    TMoveManage record;
    // Moves are named with traditional characters so that every name can be saved in Big5.
    record.language = lgTraditional; // Big5 has the traditional names only
    playRecord(record, {"炮二平五", "马８进７", "马二进三", "车９平８", "车一平二"}, {{0, "開局"}, {2, "黑方應"}, {5, "紅方"}});
    record.header.red = QStringLiteral("胡榮華");
    record.header.black = QStringLiteral("楊官璘");
    record.header.date = QStringLiteral("1960");
    record.header.recordresult = 3;

    struct TCase {
        int code;
        TChineseCodec codec;
        QByteArray prefix;
    };
    // Save codes 0 and 1 give GBK, 2 gives Big5, and 3 gives UTF-8 with a BOM. Code 9 is outside
    // these and still saves as GBK with no prefix.
    const TCase cases[] = {{0, TChineseCodec::GBK, ""},
                           {1, TChineseCodec::GBK, ""},
                           {2, TChineseCodec::Big5, ""},
                           {3, TChineseCodec::UTF8, "\xEF\xBB\xBF"},
                           {9, TChineseCodec::GBK, ""}};
    QTemporaryDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.code);
        TXQPGNFile format;
        format.SaveCode = c.code;
        const QString path = dir.filePath(QStringLiteral("saved.pgn"));
        ASSERT_EQ(format.SaveToFile(path, record.header, record.rootmovenode()), xrOK);
        const QByteArray bytes = readBytes(path);
        ASSERT_TRUE(bytes.startsWith(c.prefix));
        // The bytes after the prefix decode to exactly the text form, so the file and SaveToText
        // agree character for character.
        EXPECT_EQ(DecodeChinese(bytes.mid(c.prefix.size()), c.codec),
                  format.SaveToText(record.header, record.rootmovenode()));

        TMoveManage read;
        ASSERT_EQ(loadValidated(format, path, read).result, xrOK);
        EXPECT_EQ(treeOutline(read.rootmovenode()), treeOutline(record.rootmovenode()));
        EXPECT_EQ(read.header.red, record.header.red);
        EXPECT_EQ(read.header.black, record.header.black);
        EXPECT_EQ(read.header.recordresult, 3);
        EXPECT_EQ(read.header.recordtype, 3); // a FEN tag is always written
    }

    TXQPGNFile format;
    QBuffer stream;
    ASSERT_TRUE(stream.open(QIODevice::ReadWrite));
    ASSERT_EQ(format.SaveToStream(stream, record.header, record.rootmovenode()), xrOK);
    // The stream form is UTF-16LE. EncodeChinese adds no byte order mark (the recodings in PgnTest
    // prepend it by hand), so none is written here.
    EXPECT_EQ(stream.data(), EncodeChinese(format.SaveToText(record.header, record.rootmovenode()), TChineseCodec::UTF16LE));
    // What follows a zero character is not read: this legal reply would
    // otherwise extend the line.
    stream.buffer().append(EncodeChinese(QString(QChar(0)) + QStringLiteral(" 马２进３"), TChineseCodec::UTF16LE));
    TMoveManage read;
    ASSERT_EQ(format.LoadFromStream(stream, read.header, read.rootmovenode()), xrOK);
    read.ValidateTree();
    EXPECT_EQ(treeOutline(read.rootmovenode()), treeOutline(record.rootmovenode()));
}

// Random changes to a real file, to its brackets, braces, dots and digits
// above all: every read ends with a result and a tree the validation can
// walk.
TEST(PgnReading, MutatedTextsNeverCrash)
{
    const QByteArray original = readBytes(dataPath(QStringLiteral("pgn/xqbase-gbk-2.pgn")));
    const char specials[] = "[]{}.\"0123456789 -ABCDEFGHI";
    // A fixed seed makes every round the same on each run, so a failing round can be replayed.
    std::mt19937 random(5);
    TXQPGNFile format;
    for (int round = 0; round < 1500; ++round) {
        QByteArray bytes = original;
        const int changes = 1 + int(random() % 10);
        for (int i = 0; i < changes; ++i) {
            const qsizetype at = random() % bytes.size();
            // Half of the new bytes are drawn from the PGN syntax characters, and the other half
            // are any byte. sizeof minus one leaves out the string's terminating zero.
            const char c = random() % 2 ? specials[random() % (sizeof(specials) - 1)] : char(random());
            // The three operations are overwrite one byte, insert one byte, or delete a run of 1
            // to 40 bytes.
            switch (random() % 3) {
            case 0: bytes[at] = c; break;
            case 1: bytes.insert(at, c); break;
            default: bytes.remove(at, 1 + random() % 40); break;
            }
        }
        TMoveManage record;
        // DecodePgnBytes chooses the encoding itself, so the damaged bytes also test detection.
        const TXQFileResult result = format.LoadFromText(DecodePgnBytes(bytes), record.header, record.rootmovenode());
        ASSERT_TRUE(result == xrOK || result == xrFormatError) << result;
        record.ValidateTree();
        // Whatever the input, the root stays, so at least one node remains after validation.
        ASSERT_GE(record.NodeCount(), 1);
    }
}

} // namespace
