// Saving through the format registry's dialog filters, and what a failed
// save leaves behind.

#include "MainWindowFixture.h"

#include "app/shell/DialogFilter.h"

#include <QPlainTextEdit>

using namespace dv;
using namespace dv::test;
using TAnswer = TMainFormDialogs::TAnswer;

namespace {

using SaveTest = MainWindowFixture;

// The dialog filter of a format, by its extension.
int FilterOf(const QStringList& filters, const QString& mask)
{
    // Returns the index of the first filter whose text ends in the mask in parentheses, so "*.dvr"
    // matches a filter ending "(*.dvr)"; a filter that names several masks in one pair of
    // parentheses does not match.
    for (int i = 0; i < filters.size(); ++i)
        if (filters[i].endsWith(u'(' + mask + u')'))
            return i;
    // No filter offers the mask; each caller asserts the index is not negative before saving with
    // it.
    return -1;
}

} // namespace

TEST_F(SaveTest, SavedAsDvrAndDvfTheRecordReadsBackTheSame)
{
    // Each extension runs a whole start, edit, save and reopen cycle, and the TearDown at the end
    // of the body closes the window so the next Start begins from a fresh one.
    for (const QString& extension : {QStringLiteral(".dvr"), QStringLiteral(".dvf")}) {
        Start();
        MoveByMouse(7, 7, 4, 7);
        form->RecordPage().CommentEditor().setPlainText(QStringLiteral("中炮\n第二行"));
        Trigger(form->Actions().navFirst);
        // Going back to the start first makes this horse move a sibling of the cannon move at ply
        // one, so the saved record holds a variation.
        MoveByMouse(1, 9, 2, 7); // 马八进七, a variation
        // Saved without the navigation state, a record opens on its first
        // variations.
        Record().SelectBranch(0);
        const QStringList rows = Rows(MoveList());
        ASSERT_TRUE(rows[1].startsWith(QStringLiteral("   1. 炮二平五 @ 2A")));
        const QString guid = Record().header.guid;

        // The name has no extension; the filter chosen next supplies it, which the expected file
        // name below confirms.
        dialogs->saveName = Folder() + QStringLiteral("saved"); // the extension comes from the filter
        dialogs->saveFilter = FilterOf(DialogFilters(form->Files().GetSaveFilter()), u'*' + extension);
        ASSERT_GE(dialogs->saveFilter, 0);
        Trigger(form->Actions().fileSaveAsFile);

        const QString file = Folder() + QStringLiteral("saved") + extension;
        EXPECT_EQ(form->Files().FileName(), file);
        EXPECT_FALSE(Record().modified());
        EXPECT_NE(Record().header.guid, guid) << "every save stores a fresh GUID";
        EXPECT_EQ(form->windowTitle(), QStringLiteral("saved") + extension + QStringLiteral(" - Dorvanta"));
        EXPECT_EQ(form->History().Entries().front().FileName, file);
        ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();

        // Starting a new record first means the rows compared afterwards come from the file just
        // written, not from the record still in memory.
        ASSERT_TRUE(form->Session().StartNewRecord());
        ASSERT_TRUE(form->Session().OpenFile(file, QStringLiteral("打开棋谱")));
        EXPECT_EQ(Rows(MoveList()), rows) << extension.toStdString();
        Record().gohere(1);
        // The comment was typed with a bare newline and reads back with CR LF, so the expected
        // text carries the line breaks the saved file holds.
        EXPECT_EQ(Record().currmovenode().comment, QStringLiteral("中炮\r\n第二行"));
        TearDown();
    }
}

// A record with no file name sends fileSave to the save dialog; declining the overwrite question
// must leave both the record and the existing file as they were.
TEST_F(SaveTest, SaveOfANewRecordAsksForAFileAndAnExistingOneIsConfirmed)
{
    const QString existing = CopyIn(SampleRecord(), QStringLiteral("taken.dvr"));
    Start();
    MoveByMouse(7, 7, 4, 7);
    dialogs->saveName = existing;
    dialogs->answers = {TAnswer::No}; // do not overwrite
    Trigger(form->Actions().fileSave);
    EXPECT_EQ(dialogs->saveCaption, QStringLiteral("保存"));
    EXPECT_EQ(dialogs->offeredFilter, 0) << "the first writable format";
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0].caption, QStringLiteral("覆盖"));
    EXPECT_TRUE(Record().modified());
    // An empty file name shows the declined save gave the record no file.
    EXPECT_TRUE(form->Files().FileName().isEmpty());
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QFile sample(SampleRecord());
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // A byte-for-byte match with the sample proves nothing was written over the existing file.
    EXPECT_EQ(file.readAll(), sample.readAll());
}

TEST_F(SaveTest, AFailedSaveKeepsTheRecordItsFileAndItsGuid)
{
    const QString file = CopyIn(SampleRecord(), QStringLiteral("kept.dvr"));
    Start(file);
    form->RecordPage().CommentEditor().setPlainText(QStringLiteral("note"));
    const QString guid = Record().header.guid;

    // The folder does not exist, so writing must fail.
    dialogs->saveName = Folder() + QStringLiteral("no such folder/x.dvr");
    dialogs->saveFilter = -1;
    Trigger(form->Actions().fileSaveAsFile);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].caption, QStringLiteral("保存"));
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("棋谱文件保存失败，请检查文件名及路径是否正确。"));
    // A failed save keeps the old GUID, unlike a successful one, which stores a new GUID.
    EXPECT_EQ(Record().header.guid, guid);
    EXPECT_TRUE(Record().modified());
    EXPECT_EQ(form->Files().FileName(), file);
    // The history still holds only the entry from opening the file; the failed name is not added.
    EXPECT_EQ(form->History().Entries().size(), 1);
}

TEST_F(SaveTest, AFormatThatLosesPartOfTheRecordIsConfirmedFirst)
{
    struct Case {
        bool prompt; // the setting UnsupportPrompt
        TAnswer answer;
        bool saved;
    };
    // Three cases: asked and declined, so nothing is written; asked and accepted; and not asked at
    // all because the setting is off, where the queued No is never used and the file is written.
    for (const Case c : {Case{true, TAnswer::No, false}, Case{true, TAnswer::Yes, true}, Case{false, TAnswer::No, true}}) {
        settings->Write(rkUnsupportPrompt, c.prompt);
        Start();
        MoveByMouse(7, 7, 4, 7);
        const QString pgn = Folder() + QStringLiteral("lossy.pgn");
        // A PGN left by an earlier case would make the existence check below pass without a save.
        QFile::remove(pgn);
        dialogs->saveName = Folder() + QStringLiteral("lossy");
        dialogs->saveFilter = FilterOf(DialogFilters(form->Files().GetSaveFilter()), QStringLiteral("*.pgn"));
        ASSERT_GE(dialogs->saveFilter, 0);
        dialogs->answers = {c.answer};
        Trigger(form->Actions().fileSaveAsFile);
        ASSERT_EQ(dialogs->questions.size(), c.prompt ? 1u : 0u);
        if (c.prompt) {
            EXPECT_EQ(dialogs->questions[0].caption, QStringLiteral("保存文件"));
            EXPECT_EQ(dialogs->questions[0].text,
                      QStringLiteral("所选择的文件保存类型，不支持变着存储，不支持完整的棋谱属性，可能会丢失部分信息，是否继续？"));
        }
        EXPECT_EQ(QFileInfo::exists(pgn), c.saved);
        // A written file clears the modified mark; a declined save keeps the change pending.
        EXPECT_EQ(Record().modified(), !c.saved);
        TearDown();
    }
}
