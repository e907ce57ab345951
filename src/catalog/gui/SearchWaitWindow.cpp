/*
 * Shows a modeless waiting window with a busy bar and a record count that is refreshed every 200
 * ms from a progress callback between Start and Stop. Cancelling stops the polling and hides the
 * window before it emits cancelled.
 */
#include "SearchWaitWindow.h"

#include "CatalogWindowTexts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dv {

TSearchWaitWindow::TSearchWaitWindow(std::function<int()> progress, QWidget* parent)
    : QDialog(parent)
    , m_progress(std::move(progress))
    , m_text(new QLabel(QStringLiteral("正在载入索引文件,请稍候..."), this))
    , m_count(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_cancel(new QPushButton(QStringLiteral("取消"), this))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("SearchWaitWindow"));
    setWindowTitle(QStringLiteral("载入索引"));
    setModal(false);
    m_bar->setRange(0, 0); // the number of records to read is not known beforehand
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_count);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    // Stop runs before the signal, so handlers find the window already hidden and the timer
    // halted.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        Stop();
        emit cancelled();
    });
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, [this] { poll(); });
    ConvertCatalogWindowTexts(*this);
}

void TSearchWaitWindow::Start()
{
    // Polling once before the timer starts shows the current count at once instead of after the
    // first 200 ms.
    poll();
    m_timer->start();
    show();
}

void TSearchWaitWindow::Stop()
{
    m_timer->stop();
    hide();
}

void TSearchWaitWindow::poll()
{
    // Without a callback, or while nothing has been read, the count label stays empty.
    const int done = m_progress ? m_progress() : 0;
    m_count->setText(done > 0 ? QString::number(done) : QString());
}

} // namespace dv
