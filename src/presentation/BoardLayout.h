#pragma once

#include "BoardLayoutGeometry.h"
#include "BoardLayoutModel.h"
#include "BoardShowSet.h"
#include "PieceStrip.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace dv {

// The board on which the user sets up a position piece by piece: the
// pieces of a full set that are not on the board wait in reserve rows
// above and below it. Pieces are taken and put with clicks or dragged; a
// right click sends a board piece back, a left double click on no piece
// sets up the starting position and a right double click clears the
// board. Only where each piece may stand is checked. It shows nothing and
// takes no input until a setup skin has been loaded.
class TBoardLayout : public QWidget {
    Q_OBJECT

public:
    explicit TBoardLayout(QWidget* parent = nullptr);

    // The skin folder. A skin whose pictures do not load leaves the board
    // empty and inert.
    const QString& SkinPath() const { return m_skinPath; }
    void SetSkinPath(const QString& path);
    const TBoardShowSet& ShowSet() const { return m_showSet; }
    bool ImgIsReady() const { return m_imgIsReady; }
    // The picture shown.
    const QImage& ImgBuffer() const { return m_work; }

    // Setting the position reports no change.
    TBoard Position() const { return m_model.Position(); }
    void SetPosition(const TBoard& board);
    int PieceCount() const { return m_model.PieceCount(); }
    int SelectX() const { return m_model.SelectX(); }
    int SelectY() const { return m_model.SelectY(); }

    // Turned half round: Black's side and reserve at the bottom.
    bool Flipped() const { return m_geometry.Flipped(); }
    void SetFlipped(bool flipped);

    // Where squares and reserve places are on the picture.
    const TBoardLayoutGeometry& Geometry() const { return m_geometry; }

    void Redraw();

signals:
    // After every change of the position made with the mouse.
    void boardChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TLayoutSpot SpotAt(QPoint pixel) const;
    void Apply(TLayoutEffect effect);
    void UpdateGeometry();
    void UpdatePointer(QPoint pixel);

    QString m_skinPath;
    TBoardShowSet m_showSet;
    bool m_imgIsReady = false;
    QImage m_boardPicture;
    TPieceStrip m_pieces;
    TBoardLayoutGeometry m_geometry;
    QImage m_work;
    TBoardLayoutModel m_model;

    // A left press, and the drag it may start.
    TLayoutSpot m_pressSpot;
    QPoint m_pressPixel;
    bool m_pressChangedBoard = false;
    bool m_dragging = false;
    QPoint m_dragPixel;
};

} // namespace dv
