/*
 * Checks that DialogFilters turns the registry's open and save filter strings into one dialog
 * entry per filter: a combined entry first when opening, and one entry per writable format, in
 * registry order, when saving.
 */
#include "app/shell/DialogFilter.h"

#include "formats/FileCtrlManage.h"

#include <gtest/gtest.h>

using namespace dv;

TEST(DialogFilter, TheRegistryFiltersInDialogForm)
{
    TFileCtrlManage registry;
    const QStringList open = DialogFilters(registry.GetOpenFilter());
    ASSERT_GE(open.size(), 4);
    EXPECT_TRUE(open.front().startsWith(QStringLiteral("所有可打开的文件 (*.dvr *.dvf")));
    EXPECT_TRUE(open.front().endsWith(QStringLiteral(" *.dvl)")));
    EXPECT_EQ(open[1], QStringLiteral("Dorvanta棋谱文件 (*.dvr)"));
    EXPECT_EQ(open.back(), QStringLiteral("Dorvanta棋库文件 (*.dvl)"));

    // One dialog filter per writable format, in the registry's order.
    const QStringList save = DialogFilters(registry.GetSaveFilter());
    int writable = 0;
    // FormatAt(i, false) gives a null pointer past the last writable format, which ends the count.
    while (registry.FormatAt(writable, false))
        ++writable;
    ASSERT_EQ(save.size(), writable);
    for (int i = 0; i < save.size(); ++i)
        EXPECT_TRUE(save[i].endsWith(u'(' + registry.FormatAt(i, false)->GetExtensionMask() + u')'))
            << save[i].toStdString();
}
