#pragma once

#include <QWidget>

class QLabel;

namespace dv {

class TBoardBox;

// The panel that holds a board view centred between the two player labels:
// Black's name above and Red's below, swapped while the board is upside
// down. The owner supplies the label texts (already expanded and converted).
class TBoardPanel : public QWidget {
    Q_OBJECT

public:
    explicit TBoardPanel(QWidget* parent = nullptr);

    TBoardBox& Board() const { return *m_board; }
    void SetLabels(const QString& redText, const QString& blackText);
    QLabel& RedLabel() const { return *m_redLabel; }
    QLabel& BlackLabel() const { return *m_blackLabel; }
    // A non-zero skin colour (r + g*256 + b*65536) fills the panel; 0 leaves
    // the window's own background.
    void SetBackgroundColor(int bgColor);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Arrange();

    TBoardBox* m_board;
    QLabel* m_redLabel;
    QLabel* m_blackLabel;
};

} // namespace dv
