#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace dv {

// "载入索引": the small modeless window shown while the search index is
// loaded or built, with the number of records read so far and a cancel
// that gives up waiting for the search.
class TSearchWaitWindow : public QDialog {
    Q_OBJECT

public:
    // `progress` is asked a few times a second for the records read.
    TSearchWaitWindow(std::function<int()> progress, QWidget* parent = nullptr);

    QLabel& Text() const { return *m_text; }
    QPushButton& CancelButton() const { return *m_cancel; }
    void Start();
    void Stop();

signals:
    void cancelled();

private:
    void poll();

    std::function<int()> m_progress;
    QLabel* m_text;
    QLabel* m_count;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QTimer* m_timer;
};

} // namespace dv
