// PGN: real files of other programs in every encoding they come in, whole
// collections cut into one-game files, the layout we write, and damaged
// input.

#include "FormatTestSupport.h"
#include "LoadedRecordSupport.h"
#include "core/PgnMoveText.h"

#include "core/Fen.h"
#include "core/MoveNameParser.h"
#include "core/Rules.h"
#include "formats/ChineseCodec.h"
#include "formats/PgnEncoding.h"
#include "formats/XQPGNFile.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

using namespace dv;
using namespace dv::test;

namespace {

const QString GameTag = QStringLiteral("[Game \"Chinese Chess\"]\r\n");

QString pgnPath(const QString& name) { return dataPath(QStringLiteral("pgn/") + name); }

// The move names as the file writes them: four-character words with a
// direction in third place.
QStringList namesInText(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QString directions = QStringLiteral("进退平進");
    QStringList names;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        if (!word.startsWith(u'[') && word.size() == 4 && directions.contains(word[2]))
            names << word;
    return names;
}

// Loads the text as a PGN file of that name in a fresh folder.
void loadBytes(const QByteArray& bytes, const QString& name, TMoveManage& record, TXQFileResult& result,
               QTemporaryDir& dir)
{
    const QString path = dir.filePath(name);
    ASSERT_TRUE(writeBytes(path, bytes));
    TXQPGNFile format;
    result = loadValidated(format, path, record).result;
}

// How many moves of the main line, from the first, are the ones the file
// writes. Where the file says front or rear piece and our name gives the
// file instead (the form we write when only one of the two pieces can make
// the step), the written name must still stand for the same move.
qsizetype sameMovesAs(const TMoveManage& record, const QStringList& written)
{
    TBoard board = record.header.board;
    TPieceColor side = TPieceColor(record.header.color);
    qsizetype same = 0;
    for (const TMoveNode* n = &record.rootmovenode(); !n->child.empty() && same < written.size(); ++same) {
        n = n->child.front().get();
        int fx = -1, fy = -1, tx = -1, ty = -1;
        const bool asWritten = GetNodeName(*n) == written[same] ||
                               (parsemovename(board, written[same], side, false, fx, fy, tx, ty) &&
                                TNodeSquare{std::int8_t(fx), std::int8_t(fy)} == n->from &&
                                TNodeSquare{std::int8_t(tx), std::int8_t(ty)} == n->to);
        if (!asWritten)
            break;
        move(board, n->from.x, n->from.y, n->to.x, n->to.y);
        side = opponent(side);
    }
    return same;
}

struct TRealPgn {
    const char* file;
    const char* red;
    const char* black;
    int result;
    const char* fen; // empty: the standard start
    int moves;
};

const TRealPgn GbkFiles[] = {
    {"xqbase-gbk-1.pgn", "象棋巫师(大师)", "象棋爱好者", 0, "", 25},
    {"xqbase-gbk-2.pgn", "永远在路上(北斗)", "奕天下棋手(北斗)", 3,
     "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1", 102},
    {"endgame-gbk.pgn", "RRR", "BBB", 0, "3aka3/2c1n4/4bP3/9/4N4/9/9/9/9/4K4 w - - 0 1", 25},
};

TEST(PgnRealFiles, GbkFilesLoadWithPlayersResultStartAndEveryMove)
{
    for (const TRealPgn& f : GbkFiles) {
        SCOPED_TRACE(f.file);
        const QString path = pgnPath(QString::fromLatin1(f.file));
        TXQPGNFile format;
        TMoveManage record;
        const TLoadOutcome outcome = loadValidated(format, path, record);
        ASSERT_EQ(outcome.result, xrOK);
        EXPECT_EQ(outcome.nodesKept, outcome.nodesRead);
        EXPECT_EQ(record.header.red, QString::fromUtf8(f.red));
        EXPECT_EQ(record.header.black, QString::fromUtf8(f.black));
        EXPECT_EQ(record.header.recordresult, f.result);
        const QString fen = QString::fromLatin1(f.fen);
        EXPECT_EQ(PositionToFEN(record.header.board, TPieceColor(record.header.color), 0, record.header.bout),
                  fen.isEmpty() ? InitialFEN : fen);
        EXPECT_EQ(record.header.recordtype, fen.isEmpty() ? 1 : 3);
        const QStringList written = namesInText(DecodeChinese(readBytes(path), TChineseCodec::GBK));
        EXPECT_EQ(written.size(), f.moves);
        EXPECT_EQ(sameMovesAs(record, written), written.size());
    }
}

struct TRecoding {
    const char* what;
    QByteArray (*encode)(const QString& text);
};

const TRecoding Recodings[] = {
    {"UTF-8 with BOM", [](const QString& t) { return QByteArray("\xEF\xBB\xBF") + t.toUtf8(); }},
    {"UTF-8 without BOM", [](const QString& t) { return t.toUtf8(); }},
    {"UTF-16LE", [](const QString& t) { return QByteArray("\xFF\xFE") + EncodeChinese(t, TChineseCodec::UTF16LE); }},
    {"UTF-16BE", [](const QString& t) { return QByteArray("\xFE\xFF") + EncodeChinese(t, TChineseCodec::UTF16BE); }},
};

TEST(PgnRealFiles, SameContentInUnicodeReadsIdentically)
{
    for (const TRealPgn& f : GbkFiles) {
        const QString name = QString::fromLatin1(f.file);
        TXQPGNFile format;
        TMoveManage original;
        ASSERT_EQ(loadValidated(format, pgnPath(name), original).result, xrOK);
        const QString text = DecodeChinese(readBytes(pgnPath(name)), TChineseCodec::GBK);
        for (const TRecoding& r : Recodings) {
            SCOPED_TRACE(std::string(f.file) + " " + r.what);
            QTemporaryDir dir;
            TMoveManage copy;
            TXQFileResult result = xrUnknown;
            loadBytes(r.encode(text), name, copy, result, dir);
            ASSERT_EQ(result, xrOK);
            EXPECT_EQ(differingFields(copy.header, original.header), QStringList());
            EXPECT_EQ(treeOutline(copy.rootmovenode()), treeOutline(original.rootmovenode()));
        }
    }
}

// The same files converted to traditional characters (OpenCC s2t) and
// saved in Big5.
TEST(PgnRealFiles, TraditionalBig5CopiesReadTheSameMoves)
{
    struct TBig5 {
        const char* big5;
        const char* gbk;
        const char* red;
        const char* black;
    };
    const TBig5 cases[] = {
        {"xqbase-1-big5.pgn", "xqbase-gbk-1.pgn", "象棋巫師(大師)", "象棋愛好者"},
        {"xqbase-2-big5.pgn", "xqbase-gbk-2.pgn", "永遠在路上(北斗)", "奕天下棋手(北斗)"},
        {"endgame-big5.pgn", "endgame-gbk.pgn", "RRR", "BBB"},
    };
    for (const TBig5& c : cases) {
        SCOPED_TRACE(c.big5);
        EXPECT_EQ(DetectPgnLegacyCodec(readBytes(pgnPath(QString::fromLatin1(c.big5)))), TChineseCodec::Big5);
        TXQPGNFile format;
        TMoveManage big5, gbk;
        ASSERT_EQ(loadValidated(format, pgnPath(QString::fromLatin1(c.big5)), big5).result, xrOK);
        ASSERT_EQ(loadValidated(format, pgnPath(QString::fromLatin1(c.gbk)), gbk).result, xrOK);
        EXPECT_EQ(big5.header.red, QString::fromUtf8(c.red));
        EXPECT_EQ(big5.header.black, QString::fromUtf8(c.black));
        EXPECT_EQ(mainLineIccs(big5.rootmovenode()), mainLineIccs(gbk.rootmovenode()));
        EXPECT_GT(mainLineIccs(big5.rootmovenode()).size(), 20);
    }
}

// One text per game of a collection, each starting at its Event tag.
QStringList gamesOf(const QString& text)
{
    static const QRegularExpression start(QStringLiteral("^(?=\\[Event )"), QRegularExpression::MultilineOption);
    QStringList games = text.split(start, Qt::SkipEmptyParts);
    games.removeIf([](const QString& g) { return !g.startsWith(QStringLiteral("[Event ")); });
    return games;
}

// The games of the ICCS twin file tell which squares each Chinese move
// stands for.
TEST(PgnCollections, ChineseMasterGamesLoadWithEveryMove)
{
    const QStringList games = gamesOf(QString::fromUtf8(readBytes(pgnPath(QStringLiteral("wxf15-chinese.pgn")))));
    const std::vector<TPgnGame> twins = ReadPgnGames(pgnPath(QStringLiteral("wxf15-iccs.pgn")));
    ASSERT_EQ(games.size(), 15);
    ASSERT_EQ(twins.size(), 15u);
    QTemporaryDir dir;
    int moves = 0;
    for (qsizetype i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(i);
        TMoveManage record;
        TXQFileResult result = xrUnknown;
        loadBytes((GameTag + games[i]).toUtf8(), QStringLiteral("game%1.pgn").arg(i), record, result, dir);
        ASSERT_EQ(result, xrOK);
        QStringList expected = LegalIccsPrefix(twins[i].moves);
        // Move 36 of game 1: the Chinese text and the WXF letters (－Ｐ＋１)
        // both say the rear pawn; the coordinate file has the front one.
        if (i == 1)
            expected[70] = QStringLiteral("E3-E4");
        EXPECT_EQ(mainLineIccs(record.rootmovenode()), expected);
        moves += int(expected.size());
    }
    std::printf("wxf15-chinese: 15 games, %d moves read\n", moves);
}

// The collection writes h2e2; the format's own form is H2-E2.
QString withFormatIccs(const QString& text)
{
    static const QRegularExpression lowerMove(QStringLiteral("\\b([a-i][0-9])([a-i][0-9])\\b"));
    QString out;
    qsizetype last = 0;
    for (auto it = lowerMove.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last) + m.captured(1).toUpper() + QLatin1Char('-') +
               m.captured(2).toUpper();
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

TEST(PgnCollections, IccsMasterGamesLoadWithEveryMove)
{
    const QStringList games =
        gamesOf(QString::fromUtf8(readBytes(pgnPath(QStringLiteral("hu-ronghua-1391-iccs.pgn")))));
    const std::vector<TPgnGame> parsed = ReadPgnGames(pgnPath(QStringLiteral("hu-ronghua-1391-iccs.pgn")));
    ASSERT_EQ(games.size(), 1391);
    ASSERT_EQ(parsed.size(), 1391u);
    QTemporaryDir dir;
    int moves = 0, cutShort = 0;
    for (qsizetype i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(i);
        const QString text = withFormatIccs(games[i]);
        TMoveManage record;
        TXQFileResult result = xrUnknown;
        loadBytes((GameTag + text).toUtf8(), QStringLiteral("hu%1.pgn").arg(i), record, result, dir);
        ASSERT_EQ(result, xrOK);
        const QStringList expected = LegalIccsPrefix(parsed[size_t(i)].moves);
        ASSERT_EQ(mainLineIccs(record.rootmovenode()), expected);
        moves += int(expected.size());
        cutShort += expected.size() < parsed[size_t(i)].moves.size() ? 1 : 0;
    }
    std::printf("hu-ronghua: 1391 games, %d moves read, %d games end with a move the rules refuse\n", moves,
                cutShort);
}

// The collections as they are: no Game tag, many games in one file, the
// coordinate one in the compact form h2e2. Every game of the file reads
// with every move the rules allow, as when each stands in a file of its own.
TEST(PgnCollections, WholeCollectionFilesReadGameByGame)
{
    struct TCollection {
        const char* file;
        const char* twin; // the same games in coordinates
        int games;
    };
    const TCollection collections[] = {
        {"wxf15-chinese.pgn", "wxf15-iccs.pgn", 15},
        {"hu-ronghua-1391-iccs.pgn", "hu-ronghua-1391-iccs.pgn", 1391},
    };
    for (const TCollection& c : collections) {
        SCOPED_TRACE(c.file);
        const QString path = pgnPath(QString::fromLatin1(c.file));
        const std::vector<TPgnGame> twins = ReadPgnGames(pgnPath(QString::fromLatin1(c.twin)));
        ASSERT_EQ(twins.size(), size_t(c.games));
        TXQPGNFile format;
        ASSERT_EQ(format.GameCount(path), c.games);

        // The file opens on its first game.
        TMoveManage first;
        ASSERT_EQ(loadValidated(format, path, first).result, xrOK);
        EXPECT_EQ(first.header.red, twins[0].tags.value(QStringLiteral("Red")));

        int moves = 0;
        for (int i = 0; i < c.games; ++i) {
            SCOPED_TRACE(i);
            TMoveManage record;
            ASSERT_EQ(format.LoadGameFromFile(path, i, record.header, record.rootmovenode()), xrOK);
            const int read = record.NodeCount();
            record.ValidateTree();
            EXPECT_EQ(record.NodeCount(), read);
            EXPECT_EQ(record.header.name, twins[size_t(i)].tags.value(QStringLiteral("Event")));
            EXPECT_EQ(record.header.black, twins[size_t(i)].tags.value(QStringLiteral("Black")));
            QStringList expected = LegalIccsPrefix(twins[size_t(i)].moves);
            // See ChineseMasterGamesLoadWithEveryMove.
            if (c.games == 15 && i == 1)
                expected[70] = QStringLiteral("E3-E4");
            ASSERT_EQ(mainLineIccs(record.rootmovenode()), expected);
            moves += int(expected.size());
        }
        std::printf("%s: %d games, %d moves read from the whole file\n", c.file, c.games, moves);
        TMoveManage beyond;
        EXPECT_NE(format.LoadGameFromFile(path, c.games, beyond.header, beyond.rootmovenode()), xrOK);
    }
}

} // namespace
