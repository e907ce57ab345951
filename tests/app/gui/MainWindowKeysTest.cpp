// The keyboard input box and the keys of the move list.

#include "MainWindowFixture.h"

#include <QLineEdit>

using namespace dv;
using namespace dv::test;

namespace {

using KeysTest = MainWindowFixture;

} // namespace

TEST_F(KeysTest, FourKeysEnterAMove)
{
    Start();
    QLineEdit& box = form->RecordPage().KeyInput();
    QTest::keyClicks(&box, QStringLiteral("p2p"));
    EXPECT_EQ(box.text(), QStringLiteral("炮二平"));
    EXPECT_EQ(Record().count(), 0);
    QTest::keyClick(&box, Qt::Key_5);
    EXPECT_TRUE(box.text().isEmpty());
    ASSERT_EQ(Record().count(), 1);
    EXPECT_EQ(GetNodeName(Record().currmovenode()), QStringLiteral("炮二平五"));
    EXPECT_TRUE(MoveList().item(1)->text().contains(QStringLiteral("炮二平五")));

    // Black's numbers are full width.
    QTest::keyClicks(&box, QStringLiteral("m8j7"));
    EXPECT_EQ(GetNodeName(Record().currmovenode()), QStringLiteral("马８进７"));
}

TEST_F(KeysTest, ANameThatIsNoLegalMoveBeepsAndChangesNothing)
{
    Start();
    QLineEdit& box = form->RecordPage().KeyInput();
    QTest::keyClicks(&box, QStringLiteral("c2j1")); // no rook on file two
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(dialogs->beeps, 1);
    EXPECT_EQ(Record().count(), 0);
    EXPECT_FALSE(Record().modified());

    // Backspace takes one character back; keys that mean nothing are ignored.
    QTest::keyClicks(&box, QStringLiteral("pk2"));
    EXPECT_EQ(box.text(), QStringLiteral("炮二"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("炮"));
}

TEST_F(KeysTest, MoveListKeysStepThroughTheRecord)
{
    Start(CopyIn(SampleRecord(), QStringLiteral("keys.dvr")));
    MoveList().setFocus();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MoveList().hasFocus(); }));
    form->UpdateCommands();
    EXPECT_EQ(form->Actions().navNext->shortcut(), QKeySequence(Qt::Key_Right));

    // The commands are enabled again when the window is idle between keys.
    auto press = [&](Qt::Key key) {
        QTest::keyClick(&MoveList(), key);
        QCoreApplication::processEvents();
    };
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(Record().no(), 2);
    press(Qt::Key_Left);
    EXPECT_EQ(Record().no(), 1);

    // Outside the move list the keys belong to the edit fields again.
    form->RecordPage().KeyInput().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->RecordPage().KeyInput().hasFocus(); }));
    form->UpdateCommands();
    EXPECT_TRUE(form->Actions().navNext->shortcut().isEmpty());
    EXPECT_TRUE(form->Actions().editDelete->shortcut().isEmpty());
}
