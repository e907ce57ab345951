/*
 * Checks what a shown move puts on the screen and into the recorded sounds. ShowMove redraws the
 * after-move position into the buffer under a paint hold, then passes the before position to
 * AnimateMove, so Buffer is the final picture while Screen may still show the old one. A slide can
 * also be cut short by a board turn, StopAnimation, a second move or destroying the board.
 */
#include "BoardBoxFixture.h"
#include "core/Rules.h"

#include <QSet>

using namespace dv;
using namespace dv::test;

namespace {

// The owner's side of a shown move: put the position after the move into
// the board under the paint hold, then let the board show the move.
class BoardBoxAnimation : public BoardBoxFixture {
protected:
    void ShowMove(const TBoard& before, int fx, int fy, int tx, int ty)
    {
        // The copy leaves `before` intact, because AnimateMove needs the position the piece slides
        // from.
        TBoard after = before;
        dv::move(after, fx, fy, tx, ty);
        // Holding paint first keeps the old picture on screen while SetPosition and Redraw update
        // only the buffer.
        box->HoldPaint();
        box->SetPosition(after);
        box->SetLastMove(fx, fy, tx, ty);
        box->Redraw();
        box->AnimateMove(before, fx, fy, tx, ty);
    }

    QImage Buffer() const { return box->ImgBuffer().convertToFormat(QImage::Format_RGB32); }
    QString Sound(const char* file) const { return SkinDir(QStringLiteral("Default")) + QLatin1String(file); }
};

} // namespace

TEST_F(BoardBoxAnimation, WithoutAnimationTheMoveShowsAtOnce)
{
    struct Case {
        QPoint from, to;
        const char* sound;
    };
    // The first move lands on an empty square and sounds Pa.WAV; the second takes the black knight
    // at (7,0) and sounds Pata.WAV.
    const Case cases[] = {{{7, 7}, {4, 7}, "Pa.WAV"}, {{7, 7}, {7, 0}, "Pata.WAV"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        sounds.clear();
        ShowMove(InitialBoard, c.from.x(), c.from.y(), c.to.x(), c.to.y());
        // Animation was never switched on, so the final picture shows at once and the hold is
        // already gone.
        EXPECT_FALSE(box->Animating());
        EXPECT_FALSE(box->PaintHeld());
        EXPECT_EQ(Screen(), Buffer());
        EXPECT_EQ(sounds, QStringList{Sound(c.sound)});
    }
    box->SetIsSound(false);
    sounds.clear();
    ShowMove(InitialBoard, 7, 7, 4, 7);
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(BoardBoxAnimation, SlideRunsThroughItsFramesThenShowsAndSounds)
{
    box->SetIsAnimated(true);
    box->SetAnimateTime(60); // 6 frames of 10 ms
    const QImage old = Screen();
    ShowMove(InitialBoard, 7, 7, 4, 7);
    EXPECT_TRUE(box->Animating());
    EXPECT_TRUE(box->PaintHeld());
    EXPECT_EQ(Screen(), old) << "the old picture until the first frame";

    // This is already final, because ShowMove redrew into the buffer before the slide began.
    const QImage final = Buffer();
    QSet<qint64> inFlight;
    while (box->Animating()) {
        QTest::qWait(1);
        const QImage frame = Screen();
        // Frames equal to the start or end picture do not count; only a picture in between shows
        // the piece mid-slide.
        if (frame != old && frame != final)
            inFlight.insert(frame.cacheKey());
        // A sound may appear only once Animating has turned false.
        EXPECT_TRUE(sounds.isEmpty() || !box->Animating()) << "no sound before the end";
    }
    EXPECT_FALSE(inFlight.isEmpty()) << "the piece was seen between the squares";
    EXPECT_FALSE(box->PaintHeld());
    EXPECT_EQ(Screen(), final);
    EXPECT_EQ(sounds, QStringList{Sound("Pa.WAV")});
}

TEST_F(BoardBoxAnimation, InterruptedSlidesEndWithoutTheirPictureOrSound)
{
    box->SetIsAnimated(true);
    // The slide is long enough to still be running when it is interrupted below.
    box->SetAnimateTime(2000);

    // Turning the board stops the slide and redraws at once.
    ShowMove(InitialBoard, 7, 7, 4, 7);
    ASSERT_TRUE(box->Animating());
    box->SetLeftRightInversion(true);
    EXPECT_FALSE(box->Animating());
    EXPECT_FALSE(box->PaintHeld());
    EXPECT_EQ(Screen(), Buffer());

    // The owner's stop leaves the redraw to the owner.
    box->SetLeftRightInversion(false);
    ShowMove(InitialBoard, 7, 7, 4, 7);
    box->StopAnimation();
    EXPECT_FALSE(box->Animating());
    EXPECT_FALSE(box->PaintHeld());

    // A second slide replaces the first; only the second one sounds.
    box->SetAnimateTime(30);
    ShowMove(InitialBoard, 7, 7, 4, 7);
    TBoard after = InitialBoard;
    dv::move(after, 7, 7, 4, 7);
    // The second ShowMove starts from the first move's result, as the owner would after that move.
    ShowMove(after, 7, 2, 7, 9); // 炮8进7 takes the knight
    EXPECT_TRUE(QTest::qWaitFor([this] { return !box->Animating(); }, 5000));
    // The further wait lets any timer left from the first slide fire, so a stray Pa.WAV would show
    // up here.
    QTest::qWait(50);
    EXPECT_EQ(sounds, QStringList{Sound("Pata.WAV")});
    EXPECT_EQ(Screen(), Buffer());
}

TEST_F(BoardBoxAnimation, BoardMayGoWhileItSlides)
{
    box->SetIsAnimated(true);
    box->SetAnimateTime(100);
    ShowMove(InitialBoard, 7, 7, 4, 7);
    QTest::qWait(25);
    // The board is destroyed a quarter of the way into the slide, and the wait past its end must
    // record no sound.
    box.reset();
    QTest::qWait(100);
    EXPECT_TRUE(sounds.isEmpty());
}
