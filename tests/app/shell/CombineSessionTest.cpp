// Clipboard, combination and split through the record session: refusals are
// told (a box, or the refusal sound), combinations are one undo step and
// list what failed in the output window.

#include "SessionFixture.h"

#include "core/Iccs.h"
#include "formats/XQDVRFile.h"
#include "record/RecordClipboard.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>

using namespace dv;
using namespace dv::test;
using TPasteKind = TRecordSession::TPasteKind;

namespace {

// Runs a session on a new record and collects each commandSound result in sounds, newest last, so
// tests can check whether the last command reported success.
class CombineSessionTest : public TSessionFixture {
protected:
    void SetUp() override
    {
        // Wrapped so that a failed base setup stops here before the session is used.
        ASSERT_NO_FATAL_FAILURE(TSessionFixture::SetUp());
        session->StartNewRecord();
        QObject::connect(session.get(), &TRecordSession::commandSound, [this](bool ok) { sounds << ok; });
    }
    // Moves are given in lower-case ICCS without the dash: "h2e2" is upper-cased to "H2E2", then
    // the dash is inserted at position 2 to give "H2-E2" for parseiccs.
    void play(TMoveManage& m, const QString& line)
    {
        for (const QString& name : line.split(QLatin1Char(' '))) {
            int fx, fy, tx, ty;
            ASSERT_TRUE(parseiccs(name.toUpper().insert(2, QLatin1Char('-')), fx, fy, tx, ty));
            ASSERT_TRUE(m.move(fx, fy, tx, ty));
        }
    }

    // The name is appended to Folder() as it is, with no separator added.
    QString path(const QString& name) const { return Folder() + name; }

    QList<bool> sounds;
};

} // namespace

TEST_F(CombineSessionTest, PasteKindsTellRefusals)
{
    TMoveManage other;
    other.NewRecord();
    play(other, "h2e2 h9g7");
    other.header.color = pcBlack; // another start: every paste of a whole record is refused
    auto foreign = RecordMimeData(other);
    ASSERT_TRUE(foreign);

    // A combination that does not fit the current board or first mover is refused with a message
    // box.
    EXPECT_FALSE(session->PasteRecord(TPasteKind::Combination, foreign.get()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("合并失败"));
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("待粘贴的数据和当前盘面或第一步行棋方不吻合。"));

    // Damaged data from another process: the override says why, with the refusal sound.
    QMimeData damaged;
    // Bytes under the record MIME type that do not parse as a record.
    damaged.setData(RecordMimeType(), QByteArray("junk"));
    EXPECT_FALSE(session->PasteRecord(TPasteKind::Override, &damaged));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("覆盖粘贴失败"));
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("剪贴板中的数据格式有错误。"));
    EXPECT_EQ(sounds.back(), false);

    // PasteAll says nothing, it only sounds.
    EXPECT_FALSE(session->PasteRecord(TPasteKind::All, &damaged));
    // The message count is unchanged: PasteAll only plays the refusal sound.
    EXPECT_EQ(dialogs.messages.size(), 2u);

    // Copy and paste within the session: pasting twice adds nothing.
    play(session->Record(), "h2e2 h9g7");
    // At ply 1 the copy reports success by sound; the cut then removes the move after the current
    // one, leaving the record at its last node.
    session->Record().gohere(1);
    const auto copied = session->CopyRecord();
    EXPECT_EQ(sounds.back(), true);
    const auto cut = session->CutRecord();
    ASSERT_TRUE(cut);
    EXPECT_TRUE(session->Record().IsLast());
    EXPECT_TRUE(session->PasteRecord(TPasteKind::Moves, cut.get()));
    EXPECT_TRUE(session->PasteRecord(TPasteKind::Moves, cut.get()));
    // Root plus the two moves: the second paste of the same moves adds no nodes.
    EXPECT_EQ(session->Record().NodeCount(), 3);
    session->Record().Undo();
    session->Record().Undo();
    session->Record().Undo(); // the cut
    // The first two undos take back the two pastes; the third restores the cut move, giving three
    // nodes again.
    EXPECT_EQ(session->Record().NodeCount(), 3);
}

TEST_F(CombineSessionTest, FolderCombinationListsFailuresAndUndoesAsOne)
{
    QDir(Folder()).mkpath(QStringLiteral("games"));
    TMoveManage game;
    game.NewRecord();
    play(game, "h2e2 h9g7");
    // a.dvr fits the new record; b.dvr has Black first and c.xqf holds two bytes only, so both
    // should be listed as failures.
    ASSERT_EQ(TXQDVRFile().SaveToFile(path(QStringLiteral("games/a.dvr")), game.header, game.rootmovenode()), xrOK);
    game.header.color = pcBlack;
    ASSERT_EQ(TXQDVRFile().SaveToFile(path(QStringLiteral("games/b.dvr")), game.header, game.rootmovenode()), xrOK);
    QFile bad(path(QStringLiteral("games/c.xqf")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("XQ");
    bad.close();

    const TCombineOutcome outcome = session->CombineFolder(path(QStringLiteral("games")), {});
    EXPECT_EQ(outcome.combined, 1);
    ASSERT_EQ(dialogs.outputs.size(), 1u);
    EXPECT_EQ(dialogs.outputs[0].caption, QStringLiteral("合并棋谱"));
    EXPECT_TRUE(dialogs.outputs[0].text.startsWith(QStringLiteral("下列棋谱合并失败，可能是初始盘面不同造成的：\r\n\r\n")));
    EXPECT_TRUE(dialogs.outputs[0].text.contains(QStringLiteral("b.dvr")));
    EXPECT_TRUE(dialogs.outputs[0].text.contains(QStringLiteral("c.xqf")));
    // Looking for the files first, then the texts after the first file.
    EXPECT_EQ(dialogs.progressCaptions, QStringList{QStringLiteral("合并棋谱")});
    EXPECT_EQ(dialogs.progressInfos, QStringList{QStringLiteral("查找待合并的棋谱文件")});
    // A total of 0 while the files are being searched for, then 3 once all three are found; one of
    // three done is the 33% in the first progress text.
    EXPECT_EQ(dialogs.progressTotals, (QList<int>{0, 3}));
    ASSERT_FALSE(dialogs.progressTexts.isEmpty());
    EXPECT_EQ(dialogs.progressTexts.front(),
              QStringLiteral("合并棋谱 - 33%|合并棋谱进行中 - [ 总计:3 / 进度:1 / 失败:0 ]"));
    EXPECT_EQ(dialogs.progressSteps.mid(0, 3), (QList<int>{0, 1, 2}));
    EXPECT_EQ(session->Record().header.recordresult, 4);
    // The one combined record adds two nodes and a single Undo removes them, so the whole
    // combination is one undo step.
    EXPECT_EQ(session->Record().NodeCount(), 3);
    session->Record().Undo();
    EXPECT_EQ(session->Record().NodeCount(), 1);

    // Cancelled: what was merged stays, no failure list.
    dialogs.cancelAtStep = 1;
    session->CombineFolder(path(QStringLiteral("games")), {});
    EXPECT_EQ(dialogs.outputs.size(), 1u);

    session->Record().ReadOnly = true;
    // A read-only record refuses the combination with the refusal sound.
    session->CombineFolder(path(QStringLiteral("games")), {});
    EXPECT_EQ(sounds.back(), false);
    session->Record().ReadOnly = false;
}

TEST_F(CombineSessionTest, FileCombinationTellsItsProgressInTheCaption)
{
    TMoveManage game;
    game.NewRecord();
    play(game, "h2e2 h9g7");
    const QString good = path(QStringLiteral("a.dvr"));
    ASSERT_EQ(TXQDVRFile().SaveToFile(good, game.header, game.rootmovenode()), xrOK);
    // The same file chosen many times over, one missing file among them.
    QStringList files(1001, good);
    files[5] = path(QStringLiteral("missing.dvr"));
    QSignalSpy captions(session.get(), &TRecordSession::combinationCaption);

    const TCombineOutcome outcome = session->CombineFiles(files, {});
    EXPECT_EQ(outcome.combined, 1000);
    QStringList shown;
    for (const QList<QVariant>& signal : captions)
        shown << signal.at(0).toString();
    // Two captions with counts out of 1001, the last one with one failure, then an empty caption
    // when the combination ends.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("合并棋谱进行中 - [1/1001/0] - Dorvanta"),
                                  QStringLiteral("合并棋谱进行中 - [1000/1001/1] - Dorvanta"), QString()}));
    EXPECT_TRUE(dialogs.progressCaptions.isEmpty()); // no progress window: the caption tells it
    ASSERT_EQ(dialogs.outputs.size(), 1u);
    EXPECT_TRUE(dialogs.outputs[0].text.contains(QStringLiteral("missing.dvr")));
    // The same game combined 1000 times adds its two moves only once.
    EXPECT_EQ(session->Record().NodeCount(), 3);
    session->Record().Undo();
    EXPECT_EQ(session->Record().NodeCount(), 1);
}

TEST_F(CombineSessionTest, MoveListTextPastesAsOneStepOrIsRefused)
{
    QMimeData list;
    // A numbered move list over two lines pastes as three moves, one undo step, with no message.
    list.setText(QStringLiteral("1. 炮二平五 马８进７\r\n2. 马二进三"));
    EXPECT_TRUE(session->PasteRecord(TPasteKind::Moves, &list));
    EXPECT_EQ(sounds.back(), true);
    EXPECT_EQ(session->Record().NodeCount(), 4);
    EXPECT_TRUE(dialogs.messages.empty());
    session->Record().Undo();
    EXPECT_EQ(session->Record().NodeCount(), 1);

    // A word that is not a move refuses the whole paste and is named in the message; the record
    // stays at its root.
    list.setText(QStringLiteral("炮二平五 好棋 马８进７"));
    EXPECT_FALSE(session->PasteRecord(TPasteKind::Moves, &list));
    EXPECT_EQ(sounds.back(), false);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("粘贴失败"));
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("剪贴板中的文字不是着法列表：“好棋”不是着法。"));
    EXPECT_EQ(session->Record().NodeCount(), 1);

    // The other kinds need a whole record.
    list.setText(QStringLiteral("炮二平五"));
    // Plain text cannot be combined: only a whole record can, so the message reports a format
    // error.
    EXPECT_FALSE(session->PasteRecord(TPasteKind::Combination, &list));
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("剪贴板中的数据格式有错误。"));
    EXPECT_EQ(session->Record().NodeCount(), 1);
}

TEST_F(CombineSessionTest, SplitReportsTheOutcome)
{
    play(session->Record(), "h2e2 h9g7");
    session->Record().First();
    // After returning to the start, c3c4 adds a second line beside h2e2, so the split writes two
    // records.
    play(session->Record(), "c3c4");
    QSignalSpy changed(session.get(), &TRecordSession::libraryChanged);
    const TSplitResult result = session->SplitRecord(path(QStringLiteral("split.dvl")));
    EXPECT_EQ(result.added, 2);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("拆分棋谱操作完成."));
    EXPECT_EQ(changed.count(), 1);

    // A folder path cannot be opened as a library, so opened is false and the failure message is
    // shown.
    EXPECT_FALSE(session->SplitRecord(QDir(Folder()).absolutePath()).opened);
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("DVL棋库文件打开失败."));
}
