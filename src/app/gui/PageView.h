#pragma once

#include "app/shell/PageLinks.h"

#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace dv {

// The page of a record view: page script is off, and the link commands of
// our pages are taken out of the navigation. A command counts only when the
// user clicked or pressed a key in the view just before it: a navigation
// that the page starts by itself (a refresh, a script) never runs one.
class TPageViewPage : public QWebEnginePage {
    Q_OBJECT

public:
    explicit TPageViewPage(QObject* parent = nullptr);

    // The user pressed a mouse button or a key in the view.
    void NoteUserInput() { m_userInput.restart(); }

signals:
    void linkCommand(const dv::TPageLink& link);
    // A link command that no user input led to; nothing was run.
    void commandRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    QElapsedTimer m_userInput;
};

// An embedded view of the record information, comment or resource pages.
class TPageView : public QWebEngineView {
    Q_OBJECT

public:
    explicit TPageView(QWidget* parent = nullptr);

    TPageViewPage& Page() const { return *m_page; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    TPageViewPage* m_page;
};

} // namespace dv
Q_DECLARE_METATYPE(dv::TPageLink)
