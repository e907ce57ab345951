// The search page's history of criteria: back and forth, markers skipped.

#include "catalog/SearchHistory.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Builds criteria that differ only in the red name, so each test can tell entries apart by that
// one field.
TDVASearchData Red(const QString& name)
{
    TDVASearchData d;
    d.red = name;
    return d;
}

} // namespace

TEST(SearchHistory, SameCriteriaTwiceMakeOneEntryWhateverTheCumulativeBox)
{
    TSearchHistory h;
    h.PushCriteria(Red(QStringLiteral("a")));
    TDVASearchData again = Red(QStringLiteral("a"));
    again.cumulative = true;
    // These criteria equal the first except for the cumulative flag, and the depth stays at 1, so
    // that flag does not make a new entry.
    h.PushCriteria(again);
    EXPECT_EQ(h.UndoDepth(), 1);
    // A single entry leaves nothing to go back to, so CanUndo is false even though the depth is 1.
    EXPECT_FALSE(h.CanUndo());
    // Changing the board makes the criteria differ, so this push adds a second entry.
    again.board = InitialBoard;
    h.PushCriteria(again);
    EXPECT_EQ(h.UndoDepth(), 2);
    h.PushMarker();
    h.PushMarker();
    EXPECT_EQ(h.UndoDepth(), 3) << "one marker for several changes in a row";
}

TEST(SearchHistory, UndoSkipsMarkersAndRedoReturns)
{
    TSearchHistory h;
    h.PushCriteria(Red(QStringLiteral("first")));
    h.PushMarker(); // results searched within
    h.ClearRedo();
    h.PushCriteria(Red(QStringLiteral("last")));
    ASSERT_TRUE(h.CanUndo());
    // Undo from "last" steps over the marker beneath it and lands on "first".
    auto back = h.Undo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->red, QStringLiteral("first")) << "the marker is passed over";
    EXPECT_FALSE(h.CanUndo());
    ASSERT_TRUE(h.CanRedo());
    auto forward = h.Redo();
    ASSERT_TRUE(forward);
    EXPECT_EQ(forward->red, QStringLiteral("last"));
    EXPECT_FALSE(h.CanRedo());

    // A marker on top: undo runs the criteria below it again, with nothing to redo.
    h.PushMarker();
    // With a marker on top, Undo returns the criteria just beneath it, "last", again, and the
    // marker leaves nothing to redo.
    back = h.Undo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->red, QStringLiteral("last"));
    EXPECT_FALSE(h.CanRedo());
    back = h.Undo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->red, QStringLiteral("first"));
    // Below "first" there is nothing left, so Undo gives an empty result.
    EXPECT_FALSE(h.Undo());
}
