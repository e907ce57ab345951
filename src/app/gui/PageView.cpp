#include "PageView.h"

#include <QChildEvent>
#include <QEvent>
#include <QWebEngineSettings>

namespace dv {

namespace {

// How long after a click or key press the navigation it starts may come.
constexpr qint64 UserInputWindowMs = 1500;

} // namespace

TPageViewPage::TPageViewPage(QObject* parent)
    : QWebEnginePage(parent)
{
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
}

bool TPageViewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const TPageLink link = ParsePageLink(url.toString(QUrl::FullyEncoded));
    if (link.command == TLinkCommand::None)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    const bool byUser = type == NavigationTypeLinkClicked && m_userInput.isValid() &&
                        m_userInput.elapsed() < UserInputWindowMs;
    if (byUser) {
        m_userInput.invalidate();
        emit linkCommand(link);
    } else {
        emit commandRefused(url);
    }
    return false;
}

TPageView::TPageView(QWidget* parent)
    : QWebEngineView(parent)
    , m_page(new TPageViewPage(this))
{
    setPage(m_page);
    setContextMenuPolicy(Qt::NoContextMenu);
}

// The web engine puts its own child widget under the view and gives it the
// input; the filter sits on it as soon as it appears.
void TPageView::childEvent(QChildEvent* event)
{
    if (event->type() == QEvent::ChildAdded && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWebEngineView::childEvent(event);
}

bool TPageView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
        m_page->NoteUserInput();
        break;
    default:
        break;
    }
    return QWebEngineView::eventFilter(watched, event);
}

} // namespace dv
