// DhtmlXQ written from a record: the layout line by line, the numbering of
// variations, record texts kept inside their tags, and the way back: the 15
// real games annotated with comments and variations, and random records
// with nested variations, export and import to the same record.

#include "ImportTestSupport.h"

#include "core/HeaderFields.h"
#include "core/MoveGen.h"
#include "core/Rules.h"
#include "formats/FormatTestSupport.h"
#include "importexport/XQDongPingExport.h"
#include "importexport/XQDongPingImport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <random>

using namespace dv;
using namespace dv::test;

namespace {

// Comments that a careless writer would lose or let out of their tags.
const QString Comments[] = {
    QStringLiteral("好棋"),
    QStringLiteral("a\r\nb"),
    QStringLiteral("第一行\r\n\r\n第三行"),
    QStringLiteral("[/DhtmlXQ_comment1]<script>alert(1)</script>"),
    QStringLiteral("x || y | z"),
    QStringLiteral("&nbsp;&lt;写成实体&gt; [DhtmlXQ_move_0_1_1]7747"),
    QStringLiteral("  前有空格"),
    QStringLiteral("Tom & Jerry's \"quote\""),
};

// The header fields the format carries.
const QString TXQDataHeader::*const CarriedTexts[] = {
    &TXQDataHeader::name,      &TXQDataHeader::contest,     &TXQDataHeader::date,        &TXQDataHeader::site,
    &TXQDataHeader::round,     &TXQDataHeader::table,       &TXQDataHeader::red,         &TXQDataHeader::redteam,
    &TXQDataHeader::redrating, &TXQDataHeader::redtime,     &TXQDataHeader::black,       &TXQDataHeader::blackteam,
    &TXQDataHeader::blackrating, &TXQDataHeader::blacktime, &TXQDataHeader::commentator, &TXQDataHeader::creator,
    &TXQDataHeader::timerule,  &TXQDataHeader::resulttype,  &TXQDataHeader::recordkind,
};

// Adds a variation of up to `length` random legal moves at the current
// position, going into it; false when no other move is there.
bool addVariation(TMoveManage& record, std::mt19937& random, int length)
{
    // Only moves that no child of the current node already plays are kept, so the variation opens
    // with a move new at this node; when every legal move is already a child, the function returns
    // false without moving.
    std::vector<TMove> moves = legalMoves(record.board(), record.currcolor());
    moves.erase(std::remove_if(moves.begin(), moves.end(),
                               [&](const TMove& m) {
                                   return FindChildByMove(record.currmovenode(), {std::int8_t(m.fx), std::int8_t(m.fy)},
                                                          {std::int8_t(m.tx), std::int8_t(m.ty)});
                               }),
                moves.end());
    if (moves.empty())
        return false;
    // After the first move the list is rebuilt from the new position, without the filter; the loop
    // ends early when the side to move has no legal move, so a variation can come out shorter than
    // `length`.
    for (int i = 0; i < length && !moves.empty(); ++i) {
        const TMove m = moves[random() % moves.size()];
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_TRUE(record.move(m.fx, m.fy, m.tx, m.ty));
        moves = legalMoves(record.board(), record.currcolor());
    }
    return true;
}

// Goes to the ply of the main line.
void goMainLine(TMoveManage& record, int ply)
{
    // Setting every select to 0 points each node at its first child, the main line, so gohere
    // follows the main line instead of whichever branch was last entered.
    ForEachNode(record.rootmovenode(), [](TMoveNode& node) { node.select = 0; });
    record.First();
    record.gohere(ply);
}

// Comments on about every third node and variations, some of them with
// variations of their own, along the main line.
void annotate(TMoveManage& record, unsigned seed)
{
    std::mt19937 random(seed);
    // The main line's length is read once, before any variation is added, and bounds the walk
    // below.
    const int plies = record.count();
    record.First();
    // Steps of 3 to 7 plies: for instance 0, then 5, then 8, when the remainders drawn are 2 and
    // then 0.
    for (int ply = 0; ply < plies; ply += 3 + int(random() % 5)) {
        goMainLine(record, ply);
        // Every legal move here is already a branch, so this ply gets no variation.
        if (!addVariation(record, random, 1 + int(random() % 5)))
            continue;
        // record.no() is the current ply, so this holds only when the new variation made at least
        // two moves, reaching ply + 2.
        if (random() % 2 && record.no() > ply + 1) {
            // A variation of the variation, from its second move.
            record.gohere(ply + 1);
            addVariation(record, random, 1 + int(random() % 3));
        }
    }
    // Comments are set after all variations exist, so about one node in three gets one, the root
    // and variation nodes included, each drawn from Comments.
    ForEachNode(record.rootmovenode(), [&](TMoveNode& node) {
        if (random() % 3 == 0)
            node.comment = Comments[random() % std::size(Comments)];
    });
    record.First();
}

// A record of legal moves with nested variations, from a random walk.
std::unique_ptr<TMoveManage> randomRecord(unsigned seed)
{
    auto record = freshRecord();
    std::mt19937 random(seed);
    // A walk of at most 40 plies from the fresh record's position, ending early if the side to
    // move has no legal move.
    for (int ply = 0; ply < 40; ++ply) {
        const std::vector<TMove> moves = legalMoves(record->board(), record->currcolor());
        if (moves.empty())
            break;
        const TMove m = moves[random() % moves.size()];
        EXPECT_TRUE(record->move(m.fx, m.fy, m.tx, m.ty));
    }
    // seed + 1 gives the annotation a random stream different from the walk's.
    annotate(*record, seed + 1);
    // Deeper: variations inside the variations just made.
    std::vector<TMoveNode*> nodes;
    // Pointers are taken before the loop below adds nodes, so only nodes present after annotate
    // can become branch points; children are held through pointers, so adding siblings leaves
    // these addresses unchanged.
    ForEachNode(record->rootmovenode(), [&](TMoveNode& node) { nodes.push_back(&node); });
    for (int i = 0; i < 6; ++i) {
        TMoveNode* node = nodes[random() % nodes.size()];
        // Every ancestor's select is set to the index of the child on the path, so First() then
        // gohere(node->no) walks down to this node rather than along the main line.
        for (TMoveNode* n = node; n->parent; n = n->parent)
            for (size_t k = 0; k < n->parent->child.size(); ++k)
                if (n->parent->child[k].get() == n)
                    n->parent->select = int(k);
        record->First();
        record->gohere(node->no);
        // The result is ignored: when every legal move at that node already has a branch, nothing
        // is added.
        addVariation(*record, random, 2);
    }
    record->First();
    return record;
}

// Exports the record to text and reads it back with a new importer; an import failure is reported
// with the importer's error message.
std::unique_ptr<TMoveManage> roundTrip(TMoveManage& record)
{
    TXQDongPingExport exporter;
    const QString text = exporter.Export(record);
    TXQDongPingImport importer;
    TImportOutcome back = importInto(importer, text);
    EXPECT_TRUE(back.ok) << back.error.toStdString();
    return std::move(back.record);
}

void expectSameRecord(const TMoveManage& a, const TMoveManage& b)
{
    // The outline covers the move and comment of every node; header fields outside CarriedTexts
    // and the three below, such as datecreated, datemodified and recordtype, are not compared.
    EXPECT_EQ(treeOutline(a.rootmovenode()), treeOutline(b.rootmovenode()));
    for (const auto field : CarriedTexts)
        EXPECT_EQ(a.header.*field, b.header.*field);
    EXPECT_EQ(a.header.recordresult, b.header.recordresult);
    EXPECT_EQ(a.header.board, b.header.board);
    EXPECT_EQ(a.header.color, b.header.color);
}

class DhtmlXQExportTest : public ::testing::Test {
protected:
    void SetUp() override { installConversions(); }
    TXQDongPingExport exporter;
};

TEST_F(DhtmlXQExportTest, TheLayout)
{
    auto record = freshRecord();
    record->header.name = QStringLiteral("标题");
    record->header.red = QStringLiteral("甲");
    record->header.recordresult = 1;
    record->rootmovenode().comment = QStringLiteral("开始");
    // The expected output writes this comment as a||b: each \r\n becomes || and the trailing one
    // is not written.
    ASSERT_TRUE(record->movestring(QStringLiteral("炮二平五"), QStringLiteral("a\r\nb\r\n"), false));
    record->First();
    // Back at the start, this second move becomes a variation of move 1, written below as
    // DhtmlXQ_move_0_1_1.
    ASSERT_TRUE(record->movestring(QStringLiteral("兵七进一"), QString(), false));
    // Both %1 take the same tag name, giving an empty tag pair for each field the record leaves
    // empty.
    const QString empty = QStringLiteral("[DhtmlXQ_%1][/DhtmlXQ_%1]");
    QStringList lines{QStringLiteral("[DhtmlXQ]"), QStringLiteral("[DhtmlXQ_ver]www_dpxq_com[/DhtmlXQ_ver]"),
                      QStringLiteral("[DhtmlXQ_init]500,350[/DhtmlXQ_init]"),
                      QStringLiteral("[DhtmlXQ_title]标题[/DhtmlXQ_title]")};
    for (const char* tag : {"event", "date", "place", "round", "table"})
        lines << empty.arg(QLatin1String(tag));
    lines << QStringLiteral("[DhtmlXQ_red]甲[/DhtmlXQ_red]");
    for (const char* tag : {"redteam", "redrating", "redtime", "black", "blackteam", "blackrating", "blacktime"})
        lines << empty.arg(QLatin1String(tag));
    // recordresult 1 is written as 红胜; the root's comment goes into comment0 and the first move's
    // into comment1.
    lines << QStringLiteral("[DhtmlXQ_result]红胜[/DhtmlXQ_result]") << empty.arg(QStringLiteral("remark"))
          << empty.arg(QStringLiteral("author"))
          << QStringLiteral("[DhtmlXQ_binit]0919293949596979891777062646668600102030405060708012720323436383[/DhtmlXQ_binit]")
          << QStringLiteral("[DhtmlXQ_movelist]7747[/DhtmlXQ_movelist]")
          << QStringLiteral("[DhtmlXQ_move_0_1_1]2625[/DhtmlXQ_move_0_1_1]")
          << QStringLiteral("[DhtmlXQ_comment0]开始[/DhtmlXQ_comment0]")
          << QStringLiteral("[DhtmlXQ_comment1]a||b[/DhtmlXQ_comment1]")
          << QStringLiteral("[DhtmlXQ_type]实战全局/开局[/DhtmlXQ_type]") << empty.arg(QStringLiteral("timerule"))
          << empty.arg(QStringLiteral("endtype")) << empty.arg(QStringLiteral("owner"))
          << QStringLiteral("[DhtmlXQ_firstnum]0[/DhtmlXQ_firstnum]") << empty.arg(QStringLiteral("gametype"))
          << QStringLiteral("[DhtmlXQ_generator]Dorvanta[/DhtmlXQ_generator]") << QStringLiteral("[/DhtmlXQ]");
    // An exact match: tag order, the empty tags and \r\n after every line, the last one included,
    // all belong to the layout.
    EXPECT_EQ(exporter.Export(*record), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST_F(DhtmlXQExportTest, VariationsAreNumberedAsTheFormatNumbersThem)
{
    // The main line has a variation at move 3 which has one at its second
    // move; a second variation at move 3 and one at move 5 of the main line.
    auto record = freshRecord();
    playRecord(*record, {"炮二平五", "马８进７", "马二进三", "车９平８", "车一平二"});
    // Ply 2 of the main line, so the moves that follow branch at move 3.
    goMainLine(*record, 2);
    ASSERT_TRUE(record->movestring(QStringLiteral("兵七进一"), QString(), false));
    ASSERT_TRUE(record->movestring(QStringLiteral("车９平８"), QString(), false));
    // gohere follows the branch just entered, so ply 3 is the position after 兵七进一 and 卒７进１
    // branches at that variation's second move.
    record->gohere(3);
    ASSERT_TRUE(record->movestring(QStringLiteral("卒７进１"), QString(), false));
    goMainLine(*record, 2);
    ASSERT_TRUE(record->movestring(QStringLiteral("马八进七"), QString(), false));
    goMainLine(*record, 4);
    ASSERT_TRUE(record->movestring(QStringLiteral("马八进九"), QString(), false));
    record->First();
    // Keys read parent variation, move number, own number: the branch at move 5 is 1; at move 3
    // 兵七进一 is 2, its own branch at move 4 takes 3, and only then the next branch at move 3, 马八进七,
    // takes 4.
    const QString text = exporter.Export(*record);
    // Lines branching off a line are numbered from its end back.
    for (const char* key : {"[DhtmlXQ_move_0_5_1]1907", "[DhtmlXQ_move_0_3_2]2625", "[DhtmlXQ_move_2_4_3]6364",
                            "[DhtmlXQ_move_0_3_4]1927"})
        EXPECT_TRUE(text.contains(QLatin1String(key))) << key << "\n" << text.toStdString();
    // The same tree must be rebuilt from these numbers.
    expectSameRecord(*record, *roundTrip(*record));
}

TEST_F(DhtmlXQExportTest, RecordTextStaysInsideItsTags)
{
    auto record = freshRecord();
    // Header texts and comments holding tag ends, markup and | must be written so they can neither
    // end their own tag nor read as another tag.
    record->header.name = QStringLiteral("[/DhtmlXQ_title]<b>&amp;</b>");
    record->header.red = QStringLiteral("[DhtmlXQ_movelist]1927[/DhtmlXQ_movelist]");
    record->rootmovenode().comment = QStringLiteral("<script>x</script>[/DhtmlXQ_comment0]|");
    ASSERT_TRUE(record->movestring(QStringLiteral("炮二平五"), QString(), false));
    const QString text = exporter.Export(*record);
    // The expected text shows the mapping: [ to &#91;, ] to &#93;, < to &lt;, a written &amp; to
    // &amp;amp;, and | to &#124;, since || stands for a line break in comments.
    EXPECT_TRUE(text.contains(QStringLiteral("[DhtmlXQ_title]&#91;/DhtmlXQ_title&#93;&lt;b&gt;&amp;amp;&lt;/b&gt;[/DhtmlXQ_title]")));
    EXPECT_TRUE(text.contains(QStringLiteral("[DhtmlXQ_comment0]&lt;script&gt;x&lt;/script&gt;&#91;/DhtmlXQ_comment0&#93;&#124;[/DhtmlXQ_comment0]")));
    EXPECT_FALSE(text.contains(u'<'));
    // The red player's text held a movelist tag; it must not add a second one.
    EXPECT_EQ(text.count(QStringLiteral("[DhtmlXQ_movelist]")), 1);
    expectSameRecord(*record, *roundTrip(*record));
}

TEST_F(DhtmlXQExportTest, TheRealGamesAnnotatedComeBackTheSame)
{
    const QDir folder(dataPath(QStringLiteral("dhtmlxq")));
    TXQDongPingImport importer;
    unsigned seed = 1;
    // Each page is checked twice: as read, and after annotate, with its own seed per page, has
    // added variations and comments.
    for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        TImportOutcome read = importInto(importer, readText(folder.filePath(name)));
        ASSERT_TRUE(read.ok);
        // As read, and with comments and variations added.
        expectSameRecord(*read.record, *roundTrip(*read.record));
        annotate(*read.record, seed++);
        // More than three leaves means the tree has variations for the round trip to carry.
        ASSERT_GT(leafCount(read.record->rootmovenode()), 3);
        expectSameRecord(*read.record, *roundTrip(*read.record));
    }
}

TEST_F(DhtmlXQExportTest, RandomRecordsWithNestedVariationsComeBackTheSame)
{
    for (unsigned seed = 10; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        const auto record = randomRecord(seed);
        // filledHeader fills the carried fields from the seed; its board is replaced by
        // InitialBoard so the header names the standard start.
        record->header = [&] {
            TXQDataHeader h = filledHeader(int(seed));
            h.board = InitialBoard;
            return h;
        }();
        expectSameRecord(*record, *roundTrip(*record));
    }
    // From a position of its own, Black to move.
    auto record = freshRecord();
    TPieceColor side = pcRed;
    int noCapture = 0, number = 1;
    // FENToPosition fills the header board and the side to move, here Black.
    ASSERT_TRUE(FENToPosition(QStringLiteral("3k5/4a4/9/9/9/9/9/9/4A4/4KR3 b - - 0 1"), record->header.board, side,
                              noCapture, number));
    record->header.color = side;
    // The tree is rechecked against the new position and side before any move is added.
    record->RevalidateTree();
    std::mt19937 random(5);
    // The root has no children yet, so these six moves become the main line.
    ASSERT_TRUE(addVariation(*record, random, 6));
    record->First();
    annotate(*record, 6);
    const auto back = roundTrip(*record);
    expectSameRecord(*record, *back);
    // A record not starting from the standard start comes back with recordtype 3, the type the
    // import gives to a position of its own.
    EXPECT_EQ(back->header.recordtype, 3);
}

} // namespace
