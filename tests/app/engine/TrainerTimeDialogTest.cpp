/*
 * Checks the trainer interval label and dialog: TrainerTimeLabel turns milliseconds into seconds
 * with one decimal, and the dialog keeps its value within range while the label follows the
 * slider.
 */
#include "presentation/TestApplication.h"

#include "app/engine/TrainerTimeDialog.h"

#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

using namespace dv;

TEST(TrainerTimeDialog, LabelShowsWholeTenthsOfASecond)
{
    // Tenths are cut, not rounded: 1999 ms shows 1.9 and 99 ms shows 0.0.
    const struct {
        int ms;
        const char16_t* label;
    } cases[] = {
        {0, u"间隔时间(秒): 0.0"},   {99, u"间隔时间(秒): 0.0"},   {1000, u"间隔时间(秒): 1.0"},
        {1050, u"间隔时间(秒): 1.0"}, {1999, u"间隔时间(秒): 1.9"}, {5000, u"间隔时间(秒): 5.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrainerTimeLabel(c.ms), QString::fromUtf16(c.label)) << c.ms;
}

TEST(TrainerTimeDialog, SliderKeepsTheRangeAndTheLabelFollows)
{
    test::TestApplication();
    TTrainerTimeDialog dialog(lgTraditional);
    auto* slider = dialog.findChild<QSlider*>();
    auto* label = dialog.findChild<QLabel*>();
    ASSERT_TRUE(slider && label);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("間隔時間設置"));
    // 9000 comes back as 5000, and a slider move updates the label in traditional text.
    dialog.SetValue(9000);
    EXPECT_EQ(dialog.Value(), 5000);
    slider->setValue(1234);
    EXPECT_EQ(dialog.Value(), 1234);
    EXPECT_EQ(label->text(), QStringLiteral("間隔時間(秒): 1.2"));
}
