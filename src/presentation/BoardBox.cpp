/*
 * A board widget that draws a position from skin pictures, slides a moved piece with a timer, and
 * turns clicks into moves. Redraw composes the board picture, the pieces and the selection or
 * last-move marks into m_imgBuffer and passes it to Show; paintEvent copies the shown image onto
 * the widget. While m_paintHeld is set, Redraw builds the buffer without showing it. A slide draws
 * the still pieces into a background once; each tick then draws the moving piece over a copy of
 * it, and the last tick redraws the position and plays the sound. Mouse handling maps pixels to
 * squares through the inversion flags, then selects pieces and moves once canmove and m_onCanMove
 * allow it.
 */
#include "BoardBox.h"

#include "PieceStripCells.h"
#include "SkinCursor.h"
#include "SkinFiles.h"
#include "SoundPlayer.h"
#include "core/InternalError.h"
#include "core/MoveName.h"
#include "core/Rules.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace dv {

TBoardBox::TBoardBox(QWidget* parent)
    : QWidget(parent)
    , m_playSound(PlaySoundFile)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The widget has no size until a skin loads; LoadSkin gives it the board picture's size.
    setFixedSize(0, 0);
    // Frames are about ten milliseconds apart (see FrameInterval), which a coarse timer would
    // stretch.
    m_animationTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_animationTimer, &QTimer::timeout, this, &TBoardBox::AnimationFrame);
}

QString TBoardBox::SkinFile(const QString& name) const
{
    return SkinFilePath(m_skinPath, name);
}

void TBoardBox::SetSkinPath(const QString& path)
{
    if (path == m_skinPath)
        return;
    m_skinPath = path;
    m_imgIsReady = false;
    LoadSkin();
    Redraw();
}

void TBoardBox::LoadSkin()
{
    // A running slide is cut short because its background was drawn from the old skin.
    CancelAnimation();
    m_paintHeld = false;
    m_showSet = ReadBoardShowSet(SkinFile(SkinFile::Settings));

    const QString upsideDown = SkinFile(SkinFile::BoardUpsideDown);
    // The upside-down picture is used only when inversion is on and the skin has that file;
    // otherwise the normal board is used.
    const bool useUpsideDown = m_topBottomInversion && QFileInfo::exists(upsideDown);
    QImage board(useUpsideDown ? upsideDown : SkinFile(SkinFile::Board));
    QImage pieces(SkinFile(SkinFile::Pieces));
    if (board.isNull() || pieces.isNull()) {
        // A broken skin shows nothing rather than half a board.
        board = QImage();
        pieces = QImage();
    }
    m_boardPicture = board.convertToFormat(QImage::Format_RGB32);
    m_pieces = TPieceStrip(pieces);
    m_geometry = TBoardGeometry(m_showSet, m_pieces.CellSize());
    m_imgBuffer = QImage();
    m_shown = QImage();
    // A broken skin leaves a null picture, so the widget shrinks to 0 by 0 and SquareAt finds no
    // cells.
    setFixedSize(m_boardPicture.size());
    m_imgIsReady = true;
    LoadCursors();
}

void TBoardBox::LoadCursors()
{
    // Still is tried before animated, so the last one that loads wins; if neither loads, the
    // system shape stays.
    auto load = [this](Qt::CursorShape shape, const QString& still, const QString& animated) {
        QCursor cursor(shape);
        // The animated pointer wins over the still one when both exist.
        for (const QString& name : {still, animated})
            if (const auto skinCursor = LoadSkinCursor(SkinFile(name)))
                cursor = *skinCursor;
        return cursor;
    };
    m_arrowCursor = load(Qt::ArrowCursor, SkinFile::ArrowCursor, SkinFile::ArrowAnimated);
    m_handCursor = load(Qt::PointingHandCursor, SkinFile::HandCursor, SkinFile::HandAnimated);
    setCursor(m_arrowCursor);
}

void TBoardBox::SetTopBottomInversion(bool on)
{
    if (on == m_topBottomInversion)
        return;
    m_topBottomInversion = on;
    StopAnimation();
    m_paintHeld = false;
    // If the picture for the new orientation does not load, the current one is kept, so the board
    // never goes blank here.
    if (m_imgIsReady && !m_boardPicture.isNull()) {
        const QString file = SkinFile(on ? SkinFile::BoardUpsideDown : SkinFile::Board);
        const QImage picture(file);
        if (!picture.isNull()) {
            m_boardPicture = picture.convertToFormat(QImage::Format_RGB32);
            setFixedSize(m_boardPicture.size());
        }
    }
    Redraw();
    emit InversionChanged();
}

void TBoardBox::SetLeftRightInversion(bool on)
{
    // The board is redrawn even when nothing changed, but the signal is sent only on a change.
    const bool changed = on != m_leftRightInversion;
    m_leftRightInversion = on;
    StopAnimation();
    m_paintHeld = false;
    Redraw();
    if (changed)
        emit InversionChanged();
}

void TBoardBox::SetLastMove(int fx, int fy, int tx, int ty)
{
    // SetLastMove and SetSelection only store the squares; a caller must call Redraw to show them.
    // A value of -1 means none, because inRange rejects it.
    m_lastFromX = fx;
    m_lastFromY = fy;
    m_lastToX = tx;
    m_lastToY = ty;
}

void TBoardBox::SetSelection(int x, int y)
{
    m_selectX = x;
    m_selectY = y;
}

void TBoardBox::ClearMarks()
{
    SetLastMove(-1, -1, -1, -1);
    SetSelection(-1, -1);
}

bool TBoardBox::HasSelection() const
{
    return inRange(m_selectX, m_selectY);
}

QPoint TBoardBox::PieceOrigin(int x, int y) const
{
    // Board coordinates pass through DisplayCell with both inversion flags, then through the skin
    // geometry.
    return m_geometry.PieceOrigin(DisplayCell(x, y, m_topBottomInversion, m_leftRightInversion));
}

void TBoardBox::DrawPieces(QPainter& painter, const TBoard& position, std::optional<QPoint> skip) const
{
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            const TPiece piece = position.at(x, y);
            // `skip` lets the slide's background leave out the piece that is moving.
            if (isEmpty(piece) || (skip && *skip == QPoint(x, y)))
                continue;
            // A cell of undefined kind or colour has no picture and is left out.
            m_pieces.DrawMasked(painter, PieceOrigin(x, y), PieceStripCell(piece));
        }
}

void TBoardBox::Redraw()
{
    if (!m_imgIsReady)
        return;
    m_imgBuffer = m_boardPicture;
    if (!m_imgBuffer.isNull()) {
        QPainter painter(&m_imgBuffer);
        DrawPieces(painter, m_position, std::nullopt);
        // A selection mark replaces the last-move marks, and the last move is marked only when
        // both of its squares are in range.
        if (HasSelection()) {
            m_pieces.DrawAnded(painter, PieceOrigin(m_selectX, m_selectY), LastMoveToMarkCell);
        } else if (inRange(m_lastFromX, m_lastFromY) && inRange(m_lastToX, m_lastToY)) {
            m_pieces.DrawAnded(painter, PieceOrigin(m_lastFromX, m_lastFromY), LastMoveFromMarkCell);
            m_pieces.DrawAnded(painter, PieceOrigin(m_lastToX, m_lastToY), LastMoveToMarkCell);
        }
    }
    // While the picture is held, the buffer is still rebuilt, so it is current when the hold ends.
    if (!m_paintHeld)
        Show(m_imgBuffer);
}

void TBoardBox::Show(const QImage& picture)
{
    m_shown = picture;
    update();
}

void TBoardBox::paintEvent(QPaintEvent*)
{
    if (!m_imgIsReady || m_shown.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_shown);
}

void TBoardBox::PlayMoveSound(TPiece targetBefore)
{
    // The sound is chosen by what stood on the target square before the move: the captured piece,
    // or an empty square.
    if (m_isSound && m_playSound)
        m_playSound(SkinFile(MoveSoundFile(targetBefore)));
}

// ---- animation -----------------------------------------------------------

void TBoardBox::CancelAnimation()
{
    // CancelAnimation leaves m_paintHeld as it is. StopAnimation also clears the hold, but only
    // when a slide was running.
    m_animationTimer.stop();
    m_animating = false;
}

void TBoardBox::StopAnimation()
{
    if (!m_animating)
        return;
    CancelAnimation();
    m_paintHeld = false;
}

void TBoardBox::AnimateMove(const TBoard& before, int fx, int fy, int tx, int ty)
{
    // A slide already running ends here without its final picture: this
    // one shows the newer position when it is done.
    CancelAnimation();
    // Bad squares, or a piece with no strip cell (cell < 0), cannot be slid.
    const bool squaresValid = inRange(fx, fy) && inRange(tx, ty);
    const int cell = squaresValid ? PieceStripCell(before.at(fx, fy)) : -1;
    // Without a slide the position is redrawn at once, and the sound still plays when both squares
    // are valid.
    if (!m_isAnimated || !m_imgIsReady || m_boardPicture.isNull() || cell < 0) {
        m_paintHeld = false;
        Redraw();
        if (squaresValid)
            PlayMoveSound(before.at(tx, ty));
        return;
    }

    m_animating = true;
    // The background is the board with every piece of `before` except the mover; the marks are not
    // drawn.
    m_animationBackground = m_boardPicture;
    {
        QPainter painter(&m_animationBackground);
        DrawPieces(painter, before, QPoint(fx, fy));
    }
    m_animationCell = cell;
    m_animationTarget = before.at(tx, ty);
    const QPoint start = PieceOrigin(fx, fy);
    m_animationEnd = PieceOrigin(tx, ty);
    m_animationPoint = QPointF(start);
    // With the default timing of 30 frames, a slide of 60 pixels to the right moves 2 pixels per
    // tick.
    m_animationStep = QPointF(m_animationEnd - start) / m_timing.frames;
    m_animationFrame = 0;
    // For example, FrameInterval is 300 / 30 = 10 ms.
    m_animationTimer.start(m_timing.FrameInterval());
}

void TBoardBox::AnimationFrame()
{
    // A tick that was already queued after cancellation only stops the timer.
    if (!m_animating) {
        m_animationTimer.stop();
        return;
    }
    ++m_animationFrame;
    m_animationPoint += m_animationStep;
    const bool last = m_animationFrame >= m_timing.frames;
    // On the last frame the piece snaps to the target origin, so fractional steps cannot leave it
    // short.
    if (last)
        m_animationPoint = QPointF(m_animationEnd);

    // Each frame starts from a fresh copy of the background, so the piece drawn on earlier frames
    // does not remain.
    QImage work = m_animationBackground;
    {
        QPainter painter(&work);
        // Truncation toward zero, as the integer drawing position requires.
        const QPoint at(static_cast<int>(m_animationPoint.x()), static_cast<int>(m_animationPoint.y()));
        m_pieces.DrawMasked(painter, at, m_animationCell);
    }
    Show(work);
    if (!last)
        return;

    // The final picture comes from Redraw of m_position with its marks, and the background is
    // freed after the sound.
    CancelAnimation();
    m_paintHeld = false;
    Redraw();
    PlayMoveSound(m_animationTarget);
    m_animationBackground = QImage();
}

// ---- mouse ---------------------------------------------------------------

std::optional<QPoint> TBoardBox::SquareAt(QPoint pixel) const
{
    // Cells reaching past the picture (or a picture that did not load) are
    // not there to be hit.
    const auto cell = rect().contains(pixel) ? m_geometry.CellAt(pixel) : std::nullopt;
    if (!cell)
        return std::nullopt;
    // The display mapping is its own inverse.
    const TDisplayCell square = DisplayCell(cell->column, cell->row, m_topBottomInversion, m_leftRightInversion);
    return QPoint(square.column, square.row);
}

bool TBoardBox::CanMoveTo(int x, int y, int testtype)
{
    bool allowed = false;
    try {
        // Uses the selected square as the move's start, so callers check HasSelection first.
        allowed = canmove(m_position, m_selectX, m_selectY, x, y, m_testCheck);
    } catch (const EInternalError& error) {
        // A board the owner filled with an undefined piece: no move from it.
        qWarning("%s (%s:%d)", qUtf8Printable(error.message()), error.file(), error.line());
        // A thrown internal error is logged and treated as "no move".
        return false;
    }
    if (!allowed)
        return false;
    bool canMove = true;
    // The owner can veto the move by clearing canMove. testtype is 0 from hovering and 1 from a
    // click.
    if (m_onCanMove)
        m_onCanMove(*this, m_selectX, m_selectY, x, y, testtype, canMove);
    return canMove;
}

void TBoardBox::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_imgIsReady)
        return;
    const auto square = SquareAt(event->position().toPoint());
    bool hand = false;
    // A hand appears only when red or black is to move, over their own piece or over a square the
    // selected piece may reach. That reach test runs m_onCanMove on every mouse move.
    if (square && (m_currColor == pcRed || m_currColor == pcBlack)) {
        const TPiece piece = m_position.at(square->x(), square->y());
        hand = (!isEmpty(piece) && piece.Color == m_currColor)
            || (HasSelection() && CanMoveTo(square->x(), square->y(), 0));
    }
    setCursor(hand ? m_handCursor : m_arrowCursor);
}

void TBoardBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_imgIsReady) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (const auto square = SquareAt(event->position().toPoint()))
        ClickSquare(square->x(), square->y());
}

void TBoardBox::ClickSquare(int x, int y)
{
    const TPiece piece = m_position.at(x, y);
    // Selecting needs only a positive colour, but every click after a selection needs red or black
    // to move.
    const bool ownPiece = m_currColor > 0 && !isEmpty(piece) && piece.Color == m_currColor;
    if (!HasSelection()) {
        if (ownPiece) {
            SetSelection(x, y);
            Redraw();
        }
        return;
    }
    if (m_currColor != pcRed && m_currColor != pcBlack)
        return;
    // Clicking the selected square deselects it, clicking another own piece moves the selection
    // there, and any other square is tried as a move.
    if (x == m_selectX && y == m_selectY) {
        SetSelection(-1, -1);
        Redraw();
    } else if (ownPiece) {
        SetSelection(x, y);
        Redraw();
    } else if (CanMoveTo(x, y, 1)) {
        MakeMove(x, y);
    }
}

void TBoardBox::MakeMove(int tx, int ty)
{
    const int fx = m_selectX;
    const int fy = m_selectY;
    const TPiece moving = m_position.at(fx, fy);
    const TPiece captured = m_position.at(tx, ty);
    // The move's name is taken before the move, because it depends on the position before.
    const QString name = getmovename(m_position, fx, fy, tx, ty, m_language);
    dv::move(m_position, fx, fy, tx, ty);
    m_currColor = 3 - m_currColor;
    SetLastMove(fx, fy, tx, ty);
    SetSelection(-1, -1);
    // A move made by clicking is not slid: it plays its sound and redraws at once.
    PlayMoveSound(captured);
    Redraw();
    // The callback receives the moving and captured pieces as they were before the move, and the
    // move's name.
    if (m_onMove)
        m_onMove(*this, fx, fy, tx, ty, moving, captured, name);
}

} // namespace dv
