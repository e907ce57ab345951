/*
 * Tests how TPageTemplates loads the three page templates and the information texts through
 * TProgramFolders, which is built from a main folder and a shipped folder. The shipped data must
 * load whole, and its templates must carry the SR_ placeholders that the pages fill in. A template
 * in the main folder is used before the shipped copy. LoadTemplates fails while one template is
 * missing, and LoadInfoTexts puts a message naming the missing file in place of each text.
 * copyShipped builds the test folders from the real data folder.
 */
#include "app/shell/PageTemplates.h"
#include "app/shell/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Creates the parent folders first, then copies the shipped file to the same relative path under
// the target folder.
void copyShipped(const QString& relative, const QString& toFolder)
{
    QDir().mkpath(QFileInfo(toFolder + relative).absolutePath());
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_DATA_DIR "/") + relative, toFolder + relative)) << relative.toStdString();
}

} // namespace

TEST(PageTemplates, TheShippedTemplatesAndTextsLoad)
{
    const TProgramFolders folders(QStringLiteral(DV_DATA_DIR), QStringLiteral(DV_DATA_DIR));
    TPageTemplates templates;
    ASSERT_TRUE(templates.LoadTemplates(folders));
    // Each of the three templates is HTML with SR_CONTENT and SR_FONTSIZE placeholders.
    for (const QString& page : {templates.CommentTemplate(), templates.InfoTemplate(), templates.LibraryTemplate()}) {
        EXPECT_TRUE(page.startsWith(QStringLiteral("<html>"))) << page.left(20).toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("SR_CONTENT")));
        EXPECT_TRUE(page.contains(QStringLiteral("SR_FONTSIZE")));
    }
    EXPECT_TRUE(templates.InfoTemplate().contains(QStringLiteral("SR_BGSOUND")));

    templates.LoadInfoTexts(folders, lgSimplified);
    // Texts 1 and 2 hold different placeholders. Text 4 equals text 2 and text 0 equals text 3, so
    // these indexes share a text.
    EXPECT_TRUE(templates.InfoText(1).contains(QStringLiteral("{CONTEST}")));
    EXPECT_TRUE(templates.InfoText(2).contains(QStringLiteral("{FROM}")));
    EXPECT_EQ(templates.InfoText(4), templates.InfoText(2));
    EXPECT_EQ(templates.InfoText(0), templates.InfoText(3));
}

TEST(PageTemplates, UserCopiesWinAndMissingFilesAreReported)
{
    QTemporaryDir main, shipped;
    const QString mainFolder = main.path() + u'/';
    const QString shippedFolder = shipped.path() + u'/';
    for (const QString& name : {QStringLiteral("Datas/Comment.THT"), QStringLiteral("Datas/Info.THT")})
        copyShipped(name, shippedFolder);
    const TProgramFolders folders(mainFolder, shippedFolder);
    TPageTemplates templates;
    // Only two of the three templates were copied.
    EXPECT_FALSE(templates.LoadTemplates(folders)) << "DVL.THT is missing";

    // The user's own template in the main folder is used before the shipped one.
    copyShipped(QStringLiteral("Datas/DVL.THT"), shippedFolder);
    QDir().mkpath(mainFolder + QStringLiteral("Datas"));
    QFile own(mainFolder + QStringLiteral("Datas/Comment.THT"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // "mine" is written as UTF-16LE after a byte-order mark: 2 bytes plus 4 characters of 2 bytes,
    // 10 in all.
    own.write(QByteArray("\xFF\xFE" "m\0i\0n\0e\0", 10));
    own.close();
    ASSERT_TRUE(templates.LoadTemplates(folders));
    EXPECT_EQ(templates.CommentTemplate(), QStringLiteral("mine"));

    // Without the information texts the pane names the missing file.
    templates.LoadInfoTexts(folders, lgTraditional);
    // With no text files in either folder, each text becomes a message in the traditional script
    // naming the file it needed.
    EXPECT_TRUE(templates.InfoText(1).endsWith(QStringLiteral("InfoTemplateA.txt 檔案找不到，請檢查。")))
        << templates.InfoText(1).toStdString();
    EXPECT_TRUE(templates.InfoText(2).contains(QStringLiteral("InfoTemplateNA.txt")));
}
