/*
 * Turns mouse input on the setup board into calls on TBoardLayoutModel and shows the result. Each
 * event maps its pixel to a spot through the geometry, the model changes its grid or selection and
 * answers with an effect, and Apply redraws and, for a board change, emits boardChanged. Redraw
 * builds the whole picture in m_work; paintEvent only copies it out, drawing the dragged piece on
 * a copy while a drag runs. Nothing is drawn or handled until SetSkinPath has loaded both
 * pictures.
 */
#include "BoardLayout.h"

#include "PieceStripCells.h"
#include "SetupReserve.h"
#include "SkinFiles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace dv {

TBoardLayout::TBoardLayout(QWidget* parent)
    : QWidget(parent)
{
    // Moves arrive even with no button held, so the pointer shape follows the mouse.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Zero size until a skin loads; SetSkinPath then takes the board picture's size.
    setFixedSize(0, 0);
}

void TBoardLayout::SetSkinPath(const QString& path)
{
    m_skinPath = path;
    // Cleared first so that a failed load leaves the widget inert and any drag on the old skin is
    // dropped.
    m_imgIsReady = false;
    m_dragging = false;
    m_showSet = ReadBoardShowSet(SkinFilePath(path, SkinFile::Settings));
    const QImage board(SkinFilePath(path, SkinFile::Board));
    const QImage pieces(SkinFilePath(path, SkinFile::Pieces));
    m_work = QImage();
    if (board.isNull() || pieces.isNull()) {
        m_boardPicture = QImage();
        m_pieces = TPieceStrip();
        setFixedSize(0, 0);
        update();
        return;
    }
    m_boardPicture = board.convertToFormat(QImage::Format_RGB32);
    m_pieces = TPieceStrip(pieces);
    // The geometry needs the new show set and piece cell size, and it keeps the current flip.
    UpdateGeometry();
    setFixedSize(m_boardPicture.size());
    // Set before Redraw, which returns at once while it is false.
    m_imgIsReady = true;
    Redraw();
}

void TBoardLayout::UpdateGeometry()
{
    m_geometry = TBoardLayoutGeometry(m_showSet, m_pieces.CellSize(), m_geometry.Flipped());
}

void TBoardLayout::SetFlipped(bool flipped)
{
    if (flipped == Flipped())
        return;
    m_geometry = TBoardLayoutGeometry(m_showSet, m_pieces.CellSize(), flipped);
    Redraw();
}

void TBoardLayout::SetPosition(const TBoard& board)
{
    m_model.SetPosition(board);
    // The model clears its selection, so a running drag would have no piece left to carry.
    m_dragging = false;
    Redraw();
}

void TBoardLayout::Redraw()
{
    if (!m_imgIsReady)
        return;
    m_work = m_boardPicture;
    QPainter painter(&m_work);
    const TBoard position = m_model.Position();
    // Layers in this order: board picture, pieces on squares, reserve pieces whose slot is not on
    // the board, then the mark over the selected square or reserve place.
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (!isEmpty(position.at(x, y)))
                m_pieces.DrawMasked(painter, m_geometry.SquareOrigin(x, y), PieceStripCell(position.at(x, y)));
    for (int place = 1; place <= ReservePlaceCount; ++place) {
        const int slot = ReservePlaces[place - 1].slot;
        if (m_model.IsAvailable(slot))
            m_pieces.DrawMasked(painter, m_geometry.PlaceOrigin(place), PieceStripCell(PieceSlots[size_t(slot)]));
    }
    const TLayoutSpot selection = m_model.Selection();
    if (selection.IsSquare())
        m_pieces.DrawMasked(painter, m_geometry.SquareOrigin(selection.x, selection.y), LastMoveToMarkCell);
    else if (selection.IsReserve())
        m_pieces.DrawMasked(painter, m_geometry.PlaceOrigin(ReservePlaceOfSlot(selection.x)), LastMoveToMarkCell);
    painter.end();
    update();
}

void TBoardLayout::paintEvent(QPaintEvent*)
{
    if (!m_imgIsReady || m_work.isNull())
        return;
    QPainter painter(this);
    if (!m_dragging) {
        painter.drawImage(0, 0, m_work);
        return;
    }
    // The dragged piece follows the pointer over the picture.
    QImage frame = m_work;
    {
        QPainter framePainter(&frame);
        const TLayoutSpot selection = m_model.Selection();
        // The grid is indexed x * BoardHeight + y; a selected reserve spot carries its slot in x.
        const int slot = selection.IsSquare() ? m_model.Grid()[size_t(selection.x * BoardHeight + selection.y)]
                                              : selection.x;
        const QSize piece = m_pieces.CellSize();
        m_pieces.DrawMasked(framePainter, m_dragPixel - QPoint(piece.width() / 2, piece.height() / 2),
                            PieceStripCell(PieceSlots[size_t(slot)]));
    }
    painter.drawImage(0, 0, frame);
}

TLayoutSpot TBoardLayout::SpotAt(QPoint pixel) const
{
    // Hit areas reaching past the picture are not there to be hit.
    return rect().contains(pixel) ? m_geometry.SpotAt(pixel) : TLayoutSpot::None();
}

void TBoardLayout::Apply(TLayoutEffect effect)
{
    if (effect == TLayoutEffect::None)
        return;
    // Redraw and BoardChange both redraw; only BoardChange is reported.
    Redraw();
    if (effect == TLayoutEffect::BoardChange)
        emit boardChanged();
}

void TBoardLayout::UpdatePointer(QPoint pixel)
{
    if (m_dragging)
        setCursor(Qt::ClosedHandCursor);
    else
        setCursor(m_model.PointerIsHand(SpotAt(pixel)) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TBoardLayout::mousePressEvent(QMouseEvent* event)
{
    if (!m_imgIsReady)
        return;
    const QPoint pixel = event->position().toPoint();
    const TLayoutSpot spot = SpotAt(pixel);
    if (event->button() == Qt::LeftButton) {
        // Kept for mouseMoveEvent, which may turn this press into a drag once the pointer has
        // travelled far enough.
        m_pressSpot = spot;
        m_pressPixel = pixel;
        const TLayoutEffect effect = m_model.LeftPress(spot);
        // A press that already put a piece or sent one back starts no drag, so the same gesture
        // does not pick up the piece it just placed.
        m_pressChangedBoard = effect == TLayoutEffect::BoardChange;
        Apply(effect);
    } else if (event->button() == Qt::RightButton) {
        // A right press cancels any pending drag.
        m_pressSpot = TLayoutSpot::None();
        Apply(m_model.RightPress(spot));
    }
    UpdatePointer(pixel);
}

void TBoardLayout::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_imgIsReady)
        return;
    const QPoint pixel = event->position().toPoint();
    const TLayoutSpot spot = SpotAt(pixel);
    // The second press of a double click is a press as well.
    if (event->button() == Qt::LeftButton) {
        // A double click never starts a drag.
        m_pressSpot = TLayoutSpot::None();
        const TLayoutEffect press = m_model.LeftPress(spot);
        // The double click is judged on the state its press left behind; std::max keeps the later
        // enumerator of the two effects.
        const TLayoutEffect setUp = m_model.LeftDoubleClick(spot);
        Apply(std::max(press, setUp));
    } else if (event->button() == Qt::RightButton) {
        // Its effect is dropped because the board is cleared right after.
        m_model.RightPress(spot);
        Apply(m_model.RightDoubleClick());
    }
    UpdatePointer(pixel);
}

void TBoardLayout::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_imgIsReady)
        return;
    const QPoint pixel = event->position().toPoint();
    if (m_dragging) {
        m_dragPixel = pixel;
        update();
    } else if ((event->buttons() & Qt::LeftButton) && !m_pressSpot.IsNone() && !m_pressChangedBoard
               && (pixel - m_pressPixel).manhattanLength() >= QApplication::startDragDistance()) {
        // BeginDrag selects the pressed piece, and the drag starts only if the selection is then
        // that spot, so pressing an empty square drags nothing. The press spot is cleared either
        // way, giving one try per press.
        Apply(m_model.BeginDrag(m_pressSpot));
        if (m_model.Selection() == m_pressSpot) {
            m_dragging = true;
            m_dragPixel = pixel;
            update();
        }
        m_pressSpot = TLayoutSpot::None();
    }
    UpdatePointer(pixel);
}

void TBoardLayout::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_imgIsReady || event->button() != Qt::LeftButton)
        return;
    m_pressSpot = TLayoutSpot::None();
    if (!m_dragging)
        return;
    m_dragging = false;
    const QPoint pixel = event->position().toPoint();
    // A refused drop, or one on the spot it came from, leaves the piece selected.
    const TLayoutEffect effect = m_model.Drop(SpotAt(pixel));
    // The floating piece goes either way.
    Apply(effect == TLayoutEffect::None ? TLayoutEffect::Redraw : effect);
    UpdatePointer(pixel);
}

} // namespace dv
