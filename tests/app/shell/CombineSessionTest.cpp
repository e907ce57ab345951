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

class CombineSessionTest : public TSessionFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TSessionFixture::SetUp());
        session->StartNewRecord();
        QObject::connect(session.get(), &TRecordSession::commandSound, [this](bool ok) { sounds << ok; });
    }
    void play(TMoveManage& m, const QString& line)
    {
        for (const QString& name : line.split(QLatin1Char(' '))) {
            int fx, fy, tx, ty;
            ASSERT_TRUE(parseiccs(name.toUpper().insert(2, QLatin1Char('-')), fx, fy, tx, ty));
            ASSERT_TRUE(m.move(fx, fy, tx, ty));
        }
    }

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

    EXPECT_FALSE(session->PasteRecord(TPasteKind::Combination, foreign.get()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("合并失败"));
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("待粘贴的数据和当前盘面或第一步行棋方不吻合。"));

    // Damaged data from another process: the override says why, with the refusal sound.
    QMimeData damaged;
    damaged.setData(RecordMimeType(), QByteArray("junk"));
    EXPECT_FALSE(session->PasteRecord(TPasteKind::Override, &damaged));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("覆盖粘贴失败"));
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("剪贴板中的数据格式有错误。"));
    EXPECT_EQ(sounds.back(), false);

    // PasteAll says nothing, it only sounds.
    EXPECT_FALSE(session->PasteRecord(TPasteKind::All, &damaged));
    EXPECT_EQ(dialogs.messages.size(), 2u);

    // Copy and paste within the session: pasting twice adds nothing.
    play(session->Record(), "h2e2 h9g7");
    session->Record().gohere(1);
    const auto copied = session->CopyRecord();
    EXPECT_EQ(sounds.back(), true);
    const auto cut = session->CutRecord();
    ASSERT_TRUE(cut);
    EXPECT_TRUE(session->Record().IsLast());
    EXPECT_TRUE(session->PasteRecord(TPasteKind::Moves, cut.get()));
    EXPECT_TRUE(session->PasteRecord(TPasteKind::Moves, cut.get()));
    EXPECT_EQ(session->Record().NodeCount(), 3);
    session->Record().Undo();
    session->Record().Undo();
    session->Record().Undo(); // the cut
    EXPECT_EQ(session->Record().NodeCount(), 3);
}

TEST_F(CombineSessionTest, FolderCombinationListsFailuresAndUndoesAsOne)
{
    QDir(Folder()).mkpath(QStringLiteral("games"));
    TMoveManage game;
    game.NewRecord();
    play(game, "h2e2 h9g7");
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
    EXPECT_FALSE(dialogs.progressSteps.isEmpty());
    EXPECT_EQ(session->Record().header.recordresult, 4);
    EXPECT_EQ(session->Record().NodeCount(), 3);
    session->Record().Undo();
    EXPECT_EQ(session->Record().NodeCount(), 1);

    // Cancelled: what was merged stays, no failure list.
    dialogs.cancelAtStep = 1;
    session->CombineFolder(path(QStringLiteral("games")), {});
    EXPECT_EQ(dialogs.outputs.size(), 1u);

    session->Record().ReadOnly = true;
    session->CombineFolder(path(QStringLiteral("games")), {});
    EXPECT_EQ(sounds.back(), false);
    session->Record().ReadOnly = false;
}

TEST_F(CombineSessionTest, SplitReportsTheOutcome)
{
    play(session->Record(), "h2e2 h9g7");
    session->Record().First();
    play(session->Record(), "c3c4");
    QSignalSpy changed(session.get(), &TRecordSession::libraryChanged);
    const TSplitResult result = session->SplitRecord(path(QStringLiteral("split.dvl")));
    EXPECT_EQ(result.added, 2);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("拆分棋谱操作完成."));
    EXPECT_EQ(changed.count(), 1);

    EXPECT_FALSE(session->SplitRecord(QDir(Folder()).absolutePath()).opened);
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("DVL棋库文件打开失败."));
}
