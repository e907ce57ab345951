// The opening classifier seam: nothing installed, a classifier installed in
// code, and the library loaded from the plug-in folder.

#include "core/Ecco.h"
#include "core/EccoClassifier.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

class TFixedClassifier final : public TEccoClassifier {
public:
    std::int32_t EccoIndex(const QString& moves) const override { return moves.isEmpty() ? 0 : TextToEcco(QStringLiteral("A00")); }
    QString EccoOpening(std::int32_t) const override { return QStringLiteral("opening"); }
    QString EccoVariation(std::int32_t) const override { return QStringLiteral("variation"); }
    QString EccoVersion() const override { return QStringLiteral("fixed"); }
};

class EccoClassifierTest : public testing::Test {
protected:
    void TearDown() override { setEccoClassifier(nullptr); }
};

} // namespace

TEST_F(EccoClassifierTest, WithoutAClassifierCodesAreZeroAndNamesEmpty)
{
    EXPECT_FALSE(LoadEccoPlugin(QStringLiteral("/nonexistent/Plugins")));
    const auto none = eccoClassifier();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->EccoIndex(QStringLiteral("C2.5H8+7")), 0);
    EXPECT_EQ(none->EccoOpening(TextToEcco(QStringLiteral("C00"))), QString());
    EXPECT_EQ(none->EccoVariation(1), QString());
    EXPECT_EQ(none->EccoVersion(), QString());

    setEccoClassifier(std::make_shared<TFixedClassifier>());
    EXPECT_EQ(eccoClassifier()->EccoIndex(QStringLiteral("C2.5")), TextToEcco(QStringLiteral("A00")));
    EXPECT_EQ(none->EccoVersion(), QString()); // a holder keeps what it took
    setEccoClassifier(nullptr);
    EXPECT_EQ(eccoClassifier()->EccoIndex(QStringLiteral("C2.5")), 0);
}

TEST_F(EccoClassifierTest, LoadsTheLibraryOfThePluginFolder)
{
    EXPECT_TRUE(EccoPluginPath(QStringLiteral("/opt/dv/Plugins")).endsWith(QStringLiteral("Plugins/Common/ECCO")));
    ASSERT_TRUE(LoadEccoPlugin(QStringLiteral(DV_TEST_PLUGIN_DIR)));
    const auto classifier = eccoClassifier();
    const std::int32_t code = classifier->EccoIndex(QStringLiteral("C2.5H8+7"));
    EXPECT_EQ(EccoToText(code), QStringLiteral("C00"));
    EXPECT_EQ(classifier->EccoIndex(QStringLiteral("P7+1")), 0);
    EXPECT_EQ(classifier->EccoOpening(code), QStringLiteral("中炮")); // GBK from the library
    EXPECT_EQ(classifier->EccoVariation(code), QString());             // not exported
    EXPECT_EQ(classifier->EccoVersion(), QStringLiteral("fake 1, initialised"));
}
