#pragma once

#include "AnimationTiming.h"
#include "BoardGeometry.h"
#include "BoardShowSet.h"
#include "PieceStrip.h"
#include "core/Board.h"

#include <QCursor>
#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace dv {

// The picture of a xiangqi position drawn with a skin: board, pieces, the
// last-move or selection marks, turned upside down and mirrored on demand,
// with move animation, move sounds and mouse moves. It keeps its own copy of
// the position and never touches a record; the owner asks it whether a move
// may be made (OnCanMove), hears about a move made (OnMove), and pushes the
// record's view back. Every drawing goes into ImgBuffer first and reaches
// the screen in one copy.
class TBoardBox : public QWidget {
    Q_OBJECT

public:
    // testtype 0: only asked to choose the pointer; 1: the user makes the move.
    // canMove arrives true; leaving it so allows the move.
    using TCanMoveEvent = std::function<void(TBoardBox& sender, int fx, int fy, int tx, int ty,
                                             int testtype, bool& canMove)>;
    using TMoveEvent = std::function<void(TBoardBox& sender, int fx, int fy, int tx, int ty,
                                          TPiece currentPiece, TPiece capturedPiece,
                                          const QString& moveName)>;
    // Plays a sound file without waiting.
    using TSoundPlay = std::function<void(const QString& filePath)>;

    explicit TBoardBox(QWidget* parent = nullptr);

    // The skin folder. Another folder reloads the skin and redraws.
    const QString& SkinPath() const { return m_skinPath; }
    void SetSkinPath(const QString& path);
    const TBoardShowSet& ShowSet() const { return m_showSet; }
    // A skin has been loaded; nothing is drawn or accepted before.
    bool ImgIsReady() const { return m_imgIsReady; }
    // The finished picture of the board, for copying.
    const QImage& ImgBuffer() const { return m_imgBuffer; }

    bool TopBottomInversion() const { return m_topBottomInversion; }
    void SetTopBottomInversion(bool on);
    bool LeftRightInversion() const { return m_leftRightInversion; }
    void SetLeftRightInversion(bool on);

    // Plain fields: setting them does not redraw; the owner calls Redraw.
    const TBoard& Position() const { return m_position; }
    void SetPosition(const TBoard& position) { m_position = position; }
    // 0 nobody may move, 1 red, 2 black.
    int CurrColor() const { return m_currColor; }
    void SetCurrColor(int color) { m_currColor = color; }
    TLanguage Language() const { return m_language; }
    void SetLanguage(TLanguage language) { m_language = language; }
    int LastFromX() const { return m_lastFromX; }
    int LastFromY() const { return m_lastFromY; }
    int LastToX() const { return m_lastToX; }
    int LastToY() const { return m_lastToY; }
    void SetLastMove(int fx, int fy, int tx, int ty);
    int SelectX() const { return m_selectX; }
    int SelectY() const { return m_selectY; }
    void SetSelection(int x, int y);
    bool IsAnimated() const { return m_isAnimated; }
    void SetIsAnimated(bool on) { m_isAnimated = on; }
    bool IsSound() const { return m_isSound; }
    void SetIsSound(bool on) { m_isSound = on; }
    // Mouse moves must not leave the mover's own king attacked.
    bool TestCheck() const { return m_testCheck; }
    void SetTestCheck(bool on) { m_testCheck = on; }

    void SetOnCanMove(TCanMoveEvent handler) { m_onCanMove = std::move(handler); }
    void SetOnMove(TMoveEvent handler) { m_onMove = std::move(handler); }
    // Replaces the program's sound output (tests listen here).
    void SetSoundPlayer(TSoundPlay player) { m_playSound = std::move(player); }

    // 10..2000 ms: one frame per 10 ms; anything else: 30 frames in 300 ms.
    void SetAnimateTime(int milliseconds) { m_timing = TAnimationTiming::For(milliseconds); }
    TAnimationTiming AnimateTiming() const { return m_timing; }

    // Selection and last-move marks to none; no redraw.
    void ClearMarks();
    // While held, Redraw updates ImgBuffer but not the screen.
    void HoldPaint() { m_paintHeld = true; }
    void ReleasePaint() { m_paintHeld = false; }
    bool PaintHeld() const { return m_paintHeld; }

    void Redraw();
    // The owner has already put the position after the move into the board
    // under HoldPaint; this slides the moving piece of `before` from the
    // source to the target square, then shows the position and sounds the
    // move. It returns at once; the frames follow from the event loop.
    void AnimateMove(const TBoard& before, int fx, int fy, int tx, int ty);
    bool Animating() const { return m_animating; }
    // Ends a running animation without its final picture or sound; the
    // caller redraws.
    void StopAnimation();

signals:
    void InversionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString SkinFile(const QString& name) const;
    void LoadSkin();
    void LoadCursors();
    void CancelAnimation();
    void Show(const QImage& picture);
    void DrawPieces(QPainter& painter, const TBoard& position, std::optional<QPoint> skip) const;
    QPoint PieceOrigin(int x, int y) const;
    // The board square under a pixel, none outside the cells.
    std::optional<QPoint> SquareAt(QPoint pixel) const;
    bool HasSelection() const;
    bool CanMoveTo(int x, int y, int testtype);
    void ClickSquare(int x, int y);
    void MakeMove(int tx, int ty);
    void PlayMoveSound(TPiece targetBefore);
    void AnimationFrame();

    QString m_skinPath;
    TBoardShowSet m_showSet;
    bool m_imgIsReady = false;
    QImage m_boardPicture;
    TPieceStrip m_pieces;
    TBoardGeometry m_geometry;
    QImage m_imgBuffer;
    QImage m_shown; // what the screen shows: ImgBuffer or an animation frame
    QCursor m_arrowCursor{Qt::ArrowCursor};
    QCursor m_handCursor{Qt::PointingHandCursor};

    bool m_topBottomInversion = false;
    bool m_leftRightInversion = false;
    TBoard m_position{};
    int m_currColor = 0;
    TLanguage m_language = lgSimplified;
    int m_lastFromX = -1, m_lastFromY = -1, m_lastToX = -1, m_lastToY = -1;
    int m_selectX = -1, m_selectY = -1;
    bool m_isAnimated = false;
    bool m_isSound = false;
    bool m_testCheck = false;
    bool m_paintHeld = false;
    TAnimationTiming m_timing;

    TCanMoveEvent m_onCanMove;
    TMoveEvent m_onMove;
    TSoundPlay m_playSound;

    // The running slide.
    bool m_animating = false;
    QTimer m_animationTimer;
    QImage m_animationBackground;
    int m_animationCell = -1;
    TPiece m_animationTarget{};
    QPointF m_animationPoint;
    QPointF m_animationStep;
    QPoint m_animationEnd;
    int m_animationFrame = 0;
};

} // namespace dv
