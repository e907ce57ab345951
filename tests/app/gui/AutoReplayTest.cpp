// Automatic replay: stepping at the set pace, going on into the next record
// of a library only when that is possible and wanted, the tick skipped while
// a move still slides, Enter in the move list, and the settings dialog.

#include "MainWindowFixture.h"

#include "app/gui/AutoReplayDialog.h"
#include "support/SampleLibrary.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTimer>

using namespace dv;
using namespace dv::test;

namespace {

// Each test starts with sliding moves off and a 5 ms pace, so a replay finishes quickly unless the
// test writes its own values before Start.
class AutoReplayTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        settings->Write(rkAnimateOn, false);
        settings->Write(rkAutoTime, 5);
        installCoreServices(*settings); // libraries are made before the window starts
    }
    // A library of three copies of the sample.
    QString MakeLibrary()
    {
        // Three copies of the sample give records 0, 1 and 2, so index 2 is the one with no
        // successor.
        const QString library = Folder() + QStringLiteral("DVL/replay.dvl");
        MakeSampleLibrary(library, SampleRecord(), 3);
        return library;
    }
    QTimer& Timer() { return form->AutoReplayTimer(); }
    // Replay is over once the timer stops; the wait gives up after 10 seconds and fails the test.
    void WaitUntilStopped() { ASSERT_TRUE(QTest::qWaitFor([&] { return !Timer().isActive(); }, 10000)); }
    void GoNearTheEnd()
    {
        // Two moves from the end, so a replay has a step or two left before the last move;
        // processEvents lets the window catch up with the jump.
        Record().gohere(Record().count() - 2);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(AutoReplayTest, ARecordFileIsReplayedToItsEndAndNoFurther)
{
    Start(CopyIn(SampleRecord(), QStringLiteral("replay.dvr")));
    GoNearTheEnd();
    Trigger(form->Actions().navAuto);
    EXPECT_GE(Record().no(), Record().count() - 1); // the first step comes at once
    WaitUntilStopped();
    EXPECT_TRUE(Record().IsLast());
    EXPECT_TRUE(dialogs->messages.empty());

    // At the end the command does nothing.
    Trigger(form->Actions().navAuto);
    EXPECT_FALSE(Timer().isActive());
    EXPECT_TRUE(Record().IsLast());
}

TEST_F(AutoReplayTest, ALibraryRecordGoesOnIntoTheNextOnlyWhenTheRuleHolds)
{
    struct TCase {
        const char* name;
        int index;       // the record replayed
        bool nextRecord; // AutoNextRecord
        bool modified;
        bool goesOn;
    };
    // Only the first case meets all three conditions: the next record is wanted, the record is
    // unchanged, and the library holds a later record.
    const TCase cases[] = {
        {"an unchanged record with a successor", 0, true, false, true},
        {"a changed record", 0, true, true, false},
        {"the library's last record", 2, true, false, false},
        {"next record not wanted", 1, false, false, false},
    };
    const QString library = MakeLibrary();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings->Write(rkAutoNextRecord, c.nextRecord);
        // The window is started with the library path followed by the index of the record to open.
        Start(library + u' ' + QString::number(c.index));
        GoNearTheEnd();
        if (c.modified)
            Record().SetModified(true);
        Trigger(form->Actions().navAuto);
        if (c.goesOn) {
            // Going on means the next record is open and has itself been stepped at least once.
            ASSERT_TRUE(QTest::qWaitFor([&] { return form->Files().RecordIndex() == c.index + 1 && Record().no() > 0; }));
            EXPECT_TRUE(Timer().isActive());
            Trigger(form->Actions().navAuto); // stops
            EXPECT_FALSE(Timer().isActive());
        } else {
            WaitUntilStopped();
            EXPECT_EQ(form->Files().RecordIndex(), c.index);
            EXPECT_TRUE(Record().IsLast());
            // A changed record is not replaced by the next one and stays marked as modified.
            EXPECT_EQ(Record().modified(), c.modified);
        }
        EXPECT_TRUE(dialogs->messages.empty());
        // Ends this case's window before the next case starts its own.
        TearDown();
    }
}

TEST_F(AutoReplayTest, ATickIsSkippedWhileTheMoveBeforeStillSlides)
{
    settings->Write(rkAnimateOn, true);
    // A 600 ms slide against the 5 ms pace means dozens of ticks fall inside one slide.
    settings->Write(rkAnimateTime, 600);
    Start(CopyIn(SampleRecord(), QStringLiteral("replay.dvr")));
    Trigger(form->Actions().navAuto);
    // The first step is taken as soon as replay starts, and that step starts the slide.
    ASSERT_EQ(Record().no(), 1);
    ASSERT_TRUE(Board().Animating());
    // Many ticks pass during the slide; none of them steps or cuts it short.
    QTest::qWait(200);
    EXPECT_EQ(Record().no(), 1);
    EXPECT_TRUE(Board().Animating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Record().no() == 2; }));
    Trigger(form->Actions().navAuto);
    EXPECT_FALSE(Timer().isActive());
}

TEST_F(AutoReplayTest, EnterInTheMoveListStartsAndStopsIt)
{
    // A 30 second pace keeps the timer from stepping during the test, so only the key presses can
    // move the record.
    settings->Write(rkAutoTime, 30000);
    Start(CopyIn(SampleRecord(), QStringLiteral("replay.dvr")));
    MoveList().setFocus();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MoveList().hasFocus(); }));
    QTest::keyClick(&MoveList(), Qt::Key_Return);
    EXPECT_TRUE(Timer().isActive());
    EXPECT_EQ(Record().no(), 1);
    // Key_Enter, the keypad key, toggles just as Return does, and stopping takes no step.
    QTest::keyClick(&MoveList(), Qt::Key_Enter);
    EXPECT_FALSE(Timer().isActive());
    EXPECT_EQ(Record().no(), 1);
}

TEST_F(AutoReplayTest, SettingsDialogShowsAndStoresThePace)
{
    struct TCase {
        int stored;
        int slider;
        const char* label;
    };
    // A stored 5 shows the slider at 0 with a label of 0; labels drop a zero tenth, so 30000 shows
    // 30 rather than 30.0.
    for (const TCase c : {TCase{1550, 1550, "间隔时间(秒): 1.5"}, TCase{5, 0, "间隔时间(秒): 0"},
                          TCase{30000, 30000, "间隔时间(秒): 30"}}) {
        const TAutoReplayDialog dialog(c.stored, true, lgSimplified);
        EXPECT_EQ(dialog.TimeSlider().value(), c.slider);
        EXPECT_EQ(dialog.TimeLabel().text(), QString::fromUtf8(c.label));
        EXPECT_EQ(dialog.TimeSlider().tickInterval(), 500);
    }

    settings->Write(rkAutoTime, 1000);
    Start();
    // The lambda runs from the event loop of the modal dialog that Trigger opens, so it finds that
    // dialog as the active modal widget and accepts it.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TAutoReplayDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("自动演示时间设置"));
        dialog->TimeSlider().setValue(2500);
        EXPECT_EQ(dialog->TimeLabel().text(), QStringLiteral("间隔时间(秒): 2.5"));
        dialog->NextRecordBox().setChecked(false);
        dialog->accept();
    });
    Trigger(form->Actions().toolsAutoSet);
    // Accepting stores the slider's value and the cleared box, and the replay timer takes the new
    // interval.
    EXPECT_EQ(settings->Read(rkAutoTime), 2500);
    EXPECT_FALSE(settings->Read(rkAutoNextRecord));
    EXPECT_EQ(Timer().interval(), 2500);

    // A slider at 0 is stored as the shortest pace.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TAutoReplayDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->TimeSlider().setValue(0);
        dialog->accept();
    });
    Trigger(form->Actions().toolsAutoSet);
    EXPECT_EQ(settings->Read(rkAutoTime), 1);
}
