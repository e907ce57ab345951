/*
 * Checks that installCoreServices(settings) connects the core hooks to the given TRegData. A new
 * record header takes the creator name and email from the settings each time it is built, and
 * record names and script conversion follow the requested language. The previous services are
 * saved and restored so that later tests see them unchanged.
 */
#include "app/InstallCoreServices.h"
#include "app/RegData.h"

#include "core/CoreServices.h"
#include "core/HeaderNames.h"
#include "core/XQDataHeader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

TEST(InstallCoreServices, NewRecordsAndDisplayNamesUseTheSettingsAndTheConversion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRegData settings(dir.path(), lgSimplified);
    const TCoreServices saved = coreServices();
    installCoreServices(settings);

    TXQDataHeader header;
    NewRecordHeader(header, lgSimplified);
    EXPECT_EQ(header.creator, "");
    settings.Write(rkUserName, QStringLiteral("许银川"));
    settings.Write(rkUserEmail, QStringLiteral("xu@example.org"));
    // Values written after installation still reach the header, which shows they are not cached at
    // install time.
    NewRecordHeader(header, lgTraditional); // the name is read at every use
    EXPECT_EQ(header.creator, "许银川");
    EXPECT_EQ(header.creatorurl, "xu@example.org");

    EXPECT_EQ(RecordResultName(1, lgTraditional), "紅勝");
    EXPECT_EQ(RecordTypeName(1, lgTraditional), "實戰全局/開局");
    EXPECT_EQ(RecordTypeShortName(4, lgTraditional), "擺殘");
    EXPECT_EQ(RecordResultName(1, lgSimplified), "红胜");
    // Both directions, as the interface language converts.
    EXPECT_EQ(ToLanguageScript(lgTraditional, QStringLiteral("实战")), "實戰");
    // ToLanguageScript converts in either direction, depending on the target language.
    EXPECT_EQ(ToLanguageScript(lgSimplified, QStringLiteral("實戰")), "实战");

    coreServices() = saved;
}
