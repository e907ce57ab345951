#pragma once

#include "TestApplication.h"
#include "core/Fen.h"
#include "presentation/BoardBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPoint>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace dv::test {

// What the owner of a board hears from it.
struct TMoveReport {
    int fx, fy, tx, ty;
    TPiece current, captured;
    QString name;
};

struct TCanMoveQuestion {
    int fx, fy, tx, ty, testtype;
};

inline TBoard BoardOf(const char* fen)
{
    TBoard board;
    TPieceColor side;
    int noCapture = 0, number = 0;
    EXPECT_TRUE(FENToPosition(QString::fromLatin1(fen), board, side, noCapture, number)) << fen;
    return board;
}

// A main-board-like view on a skin: start position, red to move, TestCheck
// on, every event recorded, sounds recorded instead of played.
class BoardBoxFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        box = std::make_unique<TBoardBox>();
        box->SetSoundPlayer([this](const QString& path) { sounds << path; });
        box->SetOnCanMove([this](TBoardBox&, int fx, int fy, int tx, int ty, int testtype, bool& canMove) {
            questions.push_back({fx, fy, tx, ty, testtype});
            canMove = allow;
        });
        box->SetOnMove([this](TBoardBox&, int fx, int fy, int tx, int ty, TPiece current, TPiece captured,
                              const QString& name) { moves.push_back({fx, fy, tx, ty, current, captured, name}); });
        box->SetSkinPath(SkinDir(QStringLiteral("Default")));
        box->SetPosition(InitialBoard);
        box->SetCurrColor(pcRed);
        box->SetTestCheck(true);
        box->SetIsSound(true);
        box->Redraw();
        box->show();
    }

    // The centre of a display cell, from the skin's own numbers.
    QPoint CellCentre(int column, int row) const
    {
        const TBoardShowSet& set = box->ShowSet();
        return {column * set.PieceWidth + set.PieceLeft + set.PieceWidth / 2,
                row * set.PieceHeight + set.PieceTop + set.PieceHeight / 2};
    }

    void ClickCell(int column, int row)
    {
        QTest::mouseClick(box.get(), Qt::LeftButton, Qt::NoModifier, CellCentre(column, row));
    }
    // Click on the cell where an unturned board shows square (x, y).
    void ClickSquare(int x, int y) { ClickCell(x, y); }
    // Sends a real mouse-move event, as the pointer crossing the board does,
    // and returns the pointer the board then shows.
    QCursor PointerOver(QPoint pixel)
    {
        QMouseEvent event(QEvent::MouseMove, pixel, box->mapToGlobal(pixel), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(box.get(), &event);
        return box->cursor();
    }
    // What is on the screen now.
    QImage Screen() const { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<TBoardBox> box;
    QStringList sounds;
    std::vector<TMoveReport> moves;
    std::vector<TCanMoveQuestion> questions;
    bool allow = true;
};

} // namespace dv::test
