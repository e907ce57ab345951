#include "app/InstallCoreServices.h"
#include "app/RegData.h"

#include "core/CoreServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

TEST(InstallCoreServices, CoreReadsTheSettingsAndTheConversion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRegData settings(dir.path(), lgSimplified);
    const TCoreServices saved = coreServices();

    installCoreServices(settings);
    EXPECT_EQ(coreServices().userName(), "");
    settings.Write(rkUserName, QStringLiteral("许银川"));
    settings.Write(rkUserEmail, QStringLiteral("xu@example.org"));
    EXPECT_EQ(coreServices().userName(), "许银川"); // read at every use
    EXPECT_EQ(coreServices().userEmail(), "xu@example.org");
    EXPECT_EQ(coreServices().toTraditional("红胜 黑胜 和局 实战全局/开局"), "紅勝 黑勝 和局 實戰全局/開局");

    coreServices() = saved;
}
