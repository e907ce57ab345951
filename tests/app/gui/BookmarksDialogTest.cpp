/*
 * Exercises the bookmarks dialog directly: it is built from a stored list plus the current state,
 * and its buttons are found by caption to add, reorder and open bookmarks.
 */
#include "MainWindowFixture.h"

#include "app/gui/BookmarksDialog.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace dv;
using namespace dv::test;

namespace {

// Every field is fixed except the title, so the entries differ only by title.
TBookmarksItem state(const char* title)
{
    return {QStringLiteral("2024-05-01 9:00:00"), QString::fromUtf8(title), QStringLiteral("/g/a.dvr"),
            QStringLiteral("{A}"), QStringLiteral("H2-E2")};
}

// Returns the push button with the given caption; if none matches, the failure is recorded and the
// first button is returned so the test can go on.
QPushButton& Button(TBookmarksDialog& dialog, const QString& caption)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == caption)
            return *button;
    ADD_FAILURE() << caption.toStdString();
    return *dialog.findChild<QPushButton*>();
}

} // namespace

TEST(BookmarksDialog, AddsTheCurrentStateOnceAndReturnsTheChosenBookmark)
{
    TestApplication();
    TBookmarksDialog dialog({state("first")}, state("now"), lgSimplified);
    ASSERT_EQ(dialog.List().topLevelItemCount(), 1);
    // Column 0 numbers the rows from 1; column 2 holds the title.
    EXPECT_EQ(dialog.List().topLevelItem(0)->text(0), QStringLiteral("1."));
    EXPECT_FALSE(Button(dialog, QStringLiteral("打开(&O)")).isEnabled()) << "nothing selected";

    Button(dialog, QStringLiteral("新增(&A)")).click();
    ASSERT_EQ(dialog.List().topLevelItemCount(), 2);
    EXPECT_EQ(dialog.List().topLevelItem(1)->text(2), QStringLiteral("now"));
    // Once the current state is stored, Add is disabled, so the state cannot be added twice.
    EXPECT_FALSE(Button(dialog, QStringLiteral("新增(&A)")).isEnabled()) << "already stored";

    dialog.Select(1);
    // Moving the selected second bookmark up makes it the first of the list.
    Button(dialog, QStringLiteral("↑")).click();
    EXPECT_EQ(dialog.Bookmarks().Items()[0].Title, QStringLiteral("now"));
    Button(dialog, QStringLiteral("打开(&O)")).click();
    ASSERT_TRUE(dialog.Chosen());
    EXPECT_EQ(dialog.Chosen()->Title, QStringLiteral("now"));
}
