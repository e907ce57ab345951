/*
 * Checks the status and error texts shown for an engine. The first argument picks the engine, with
 * 0 giving the 主引擎 text and 1 the 副引擎 text. The last flag sends the text through the toTraditional
 * hook of the shared core services.
 */
#include "engines/UCCIStatus.h"

#include "core/CoreServices.h"

#include <gtest/gtest.h>

using namespace dv;

TEST(UCCIStatus, ThinkingTextCountsDotsUpToSix)
{
    EXPECT_EQ(UCCIThinkingStatus(0, 0, false), QStringLiteral("主引擎思考中"));
    EXPECT_EQ(UCCIThinkingStatus(1, 3, false), QStringLiteral("副引擎思考中..."));
    EXPECT_EQ(UCCIThinkingStatus(0, 6, false), QStringLiteral("主引擎思考中......"));
    // Counts from 0 to 6 give that many dots, and 7 gives the bare text again.
    EXPECT_EQ(UCCIThinkingStatus(0, 7, false), QStringLiteral("主引擎思考中"));
}

TEST(UCCIStatus, TraditionalInterfaceConvertsTheTexts)
{
    TCoreServices& services = coreServices();
    // The hook is shared by the whole process, so it is saved here and put back below before the
    // checks that expect it untouched.
    const auto saved = services.toTraditional;
    services.toTraditional = [](const QString& text) {
        return QString(text).replace(QStringLiteral("主引擎"), QStringLiteral("主引擎*"));
    };
    EXPECT_EQ(UCCIThinkingStatus(0, 1, true), QStringLiteral("主引擎*思考中."));
    EXPECT_EQ(UCCIThinkingStatus(0, 1, false), QStringLiteral("主引擎思考中."));
    EXPECT_EQ(UCCIErrorText(0, ueExited, QString(), true), QStringLiteral("主引擎*在思考中退出了。"));
    services.toTraditional = saved;
    // For ueStartFailed the given system message follows the text after one space.
    EXPECT_EQ(UCCIErrorText(1, ueStartFailed, QStringLiteral("No such file"), false),
              QStringLiteral("副引擎无法启动。 No such file"));
    // ueNone yields an empty string.
    EXPECT_EQ(UCCIErrorText(1, ueNone, QString(), false), QString());
}
