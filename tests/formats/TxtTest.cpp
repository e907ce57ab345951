// The plain-text record: head, diagram and the layout of the move columns.

#include "LoadedRecordSupport.h"

#include "core/TextDiagram.h"
#include "formats/XQTXTFile.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Fills the half of a row that has no move: Black's half when a comment breaks the row after Red's
// move, Red's half when the row resumes after it or when Black moves first.
const QString Holder = QStringLiteral("…………");

// The move block: what follows the head line.
QString movesOf(const TXQTXTFile& format, TMoveManage& record)
{
    // The block is everything after the head line; the +2 skips the CRLF itself.
    const QString text = format.SaveToText(record.header, record.rootmovenode());
    return text.mid(text.indexOf(QStringLiteral("\r\n")) + 2);
}

// One layout case: comments are keyed by ply with 0 for the root, fen gives another start
// position, cols is the number of move pairs per row, and expected is the move block as movesOf
// returns it.
struct TLayout {
    const char* what;
    QStringList moves;
    std::map<int, QString> comments;
    QString fen;
    int cols;
    QString expected;
};

TEST(TextRecord, MoveColumns)
{
    const QString blackFirst = QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1");
    // With cols 2 the four moves fill one row and the block ends with an empty line; with cols 1
    // the odd third move leaves its row without Black's half. A comment after move 1 ends the row,
    // stands between blank lines, and the next row repeats number 1 with Holder in Red's place.
    const TLayout cases[] = {
        {"two columns",
         {"炮二平五", "马８进７", "马二进三", "车９平８"},
         {},
         {},
         2,
         "\r\n  1. 炮二平五  马８进７    2. 马二进三  车９平８\r\n\r\n"},
        {"one column, an odd last move",
         {"炮二平五", "马８进７", "马二进三"},
         {},
         {},
         1,
         "\r\n  1. 炮二平五  马８进７\r\n  2. 马二进三\r\n"},
        {"comment after Red's move",
         {"炮二平五", "马８进７", "马二进三"},
         {{1, "中炮"}},
         {},
         2,
         "\r\n  1. 炮二平五  " + Holder + "\r\n\r\n中炮\r\n\r\n  1. " + Holder + "  马８进７    2. 马二进三\r\n"},
        {"comment on the root and the last move",
         {"炮二平五", "马８进７"},
         {{0, "开局"}, {2, "完"}},
         {},
         2,
         "\r\n\r\n开局\r\n\r\n  1. 炮二平五  马８进７\r\n\r\n完\r\n\r\n\r\n"},
        {"Black moves first", {"炮８平５", "炮二平五"}, {}, blackFirst, 2,
         "\r\n  1. " + Holder + "  炮８平５    2. 炮二平五\r\n"},
    };
    for (const TLayout& c : cases) {
        SCOPED_TRACE(c.what);
        TMoveManage record;
        playRecord(record, c.moves, c.comments, c.fen);
        TXQTXTFile format;
        format.Cols = c.cols;
        EXPECT_EQ(movesOf(format, record), c.expected);
    }
}

TEST(TextRecord, DiagramOnlyForAnotherStart)
{
    TMoveManage record;
    playRecord(record, {"马二进三"});
    TXQTXTFile format;
    EXPECT_EQ(movesOf(format, record), QStringLiteral("\r\n  1. 马二进三\r\n"));

    // The same record is played again from a position other than the initial one; only now does
    // the block start with the maketext diagram before the first move.
    playRecord(record, {"车九进一"}, {}, QStringLiteral("3k5/9/9/9/9/9/9/9/9/R3K4 w - - 0 1"));
    format.GetFilterText(1);
    EXPECT_EQ(movesOf(format, record), QStringLiteral("\r\n") + maketext(record.header.board, lgTraditional) +
                                            QStringLiteral("\r\n\r\n\r\n  1. 车九进一\r\n"));
}

TEST(TextRecord, HeadFromTheTemplate)
{
    TMoveManage record;
    playRecord(record, {"炮二平五"});
    record.header.name = QStringLiteral("甲对乙");
    record.header.red = QStringLiteral("甲");
    record.header.recordresult = 1;
    TXQTXTFile format;
    // Placeholders match whatever their case, as {TITLE}, {redname} and {RESULTNAME} show, while
    // {Black} is left as written; result 1 is named 红胜.
    format.Head = QStringLiteral("标题：{TITLE}\r\n红方：{redname} {Black}\r\n结果：{RESULTNAME}\r\nFEN ：{FEN}");
    const QString text = format.SaveToText(record.header, record.rootmovenode());
    EXPECT_TRUE(text.startsWith(QStringLiteral("标题：甲对乙\r\n红方：甲 {Black}\r\n结果：红胜\r\nFEN ：") + InitialFEN +
                                QStringLiteral("\r\n\r\n  1. 炮二平五")))
        << text.toStdString();
}

TEST(TextRecord, FileIsUtf8WithMarkAndStreamIsUtf16)
{
    TMoveManage record;
    playRecord(record, {"炮二平五", "马８进７"}, {{2, "屏风马"}});
    TXQTXTFile format;
    format.Head = QStringLiteral("{REDNAME}");
    const QString text = format.SaveToText(record.header, record.rootmovenode());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.txt"));
    ASSERT_EQ(format.SaveToFile(path, record.header, record.rootmovenode()), xrOK);
    // The file is the UTF-8 mark followed by the UTF-8 of the text SaveToText gives; the stream
    // gets the raw UTF-16 code units of that text, two bytes each, in the machine's byte order.
    EXPECT_EQ(readBytes(path), QByteArray("\xEF\xBB\xBF") + text.toUtf8());

    QBuffer stream;
    ASSERT_TRUE(stream.open(QIODevice::WriteOnly));
    ASSERT_EQ(format.SaveToStream(stream, record.header, record.rootmovenode()), xrOK);
    EXPECT_EQ(stream.data(), QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));

    EXPECT_EQ(format.SaveToFile(dir.filePath(QStringLiteral("none/record.txt")), record.header,
                                record.rootmovenode()),
              xrFileWriteError);
    EXPECT_EQ(format.LoadFromFile(path, record.header, record.rootmovenode()), xrUnsupported);
}

} // namespace
