// Saves that fail part-way (disk full, file-size limit) report the write
// error and leave the file that was there before as it was, whether a format
// object or the registry saves. Each save runs in a child process whose files
// may not grow past a limit.

#include "FormatTestSupport.h"

#include "support/FileSizeLimit.h"

#include "formats/FileCtrlManage.h"
#include "record/MoveManage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// A master game as read, and the same game with a long comment on every move:
// the first fits in the write buffer of a file and fails only when the
// buffer is flushed at the end, the second fails in the middle of the write.
std::vector<std::unique_ptr<TMoveManage>> gamesToSave(TFileCtrlManage& registry)
{
    std::vector<std::unique_ptr<TMoveManage>> games;
    for (const bool commented : {false, true}) {
        auto game = std::make_unique<TMoveManage>();
        game->KeepsUndo = false;
        QString message;
        registry.SetFileName(QStringLiteral(DV_TEST_DATA_DIR "/pgn/xqbase-gbk-2.pgn"));
        EXPECT_TRUE(registry.LoadRecord(game->header, game->rootmovenode(), message)) << message.toStdString();
        game->ValidateTree();
        if (commented)
            ForEachNode(game->rootmovenode(), [](TMoveNode& node) { node.comment = QString(300, u'评'); });
        games.push_back(std::move(game));
    }
    return games;
}

} // namespace

TEST(FailedWrites, EveryWritableFormatKeepsTheOldFileAndReportsTheWriteError)
{
    const FixtureRecord old(QStringLiteral("旧的注解"));
    TFileCtrlManage registry;
    const auto games = gamesToSave(registry);

    QStringList extensions;
    for (const auto& format : registry.Formats())
        if (format->CanWrite())
            extensions << format->GetExtensionMask().mid(1);
    ASSERT_EQ(extensions, (QStringList{".dvr", ".dvf", ".pgn", ".xqf", ".txt"}));

    for (const auto& game : games) {
        const TXQDataHeader& header = game->header;
        const TMoveNode* root = &game->rootmovenode();
        for (const QString& extension : extensions) {
            for (const rlim_t limit : FileSizeLimits) {
                SCOPED_TRACE(QStringLiteral("%1 with a limit of %2 bytes, %3")
                                 .arg(extension)
                                 .arg(limit)
                                 .arg(root->child.front()->comment.isEmpty() ? "as read" : "commented")
                                 .toStdString());
                QTemporaryDir dir;
                const QString path = dir.filePath(QStringLiteral("old") + extension);
                registry.SetFileName(path);
                TXQFile* format = registry.FindFormat(false);
                ASSERT_NE(format, nullptr);
                ASSERT_EQ(format->SaveToFile(path, old.header, *old.root), xrOK);
                const QByteArray before = FileBytes(path);

                EXPECT_EQ(RunUnderFileSizeLimit(limit, [&] { return int(format->SaveToFile(path, header, *root)); }),
                          xrFileWriteError);
                EXPECT_EQ(FileBytes(path), before);

                // The window saves through the registry.
                EXPECT_EQ(RunUnderFileSizeLimit(limit,
                                                [&] {
                                                    bool ask = true;
                                                    return registry.SaveRecord(header, *root, QString(), ask) ? 1 : 0;
                                                }),
                          0);
                EXPECT_EQ(FileBytes(path), before);

                // A new file is not left behind, nor a temporary one.
                const QString fresh = dir.filePath(QStringLiteral("new") + extension);
                EXPECT_EQ(RunUnderFileSizeLimit(limit, [&] { return int(format->SaveToFile(fresh, header, *root)); }),
                          xrFileWriteError);
                EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("old") + extension});

                // Without the limit the same save goes through.
                ASSERT_EQ(format->SaveToFile(path, header, *root), xrOK);
                EXPECT_GT(FileBytes(path).size(), qsizetype(limit));
            }
        }
    }
}
