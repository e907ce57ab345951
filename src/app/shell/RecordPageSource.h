#pragma once

#include "RecordPageTexts.h"

#include "presentation/PageSource.h"

#include <functional>

namespace dv {

class TPageTemplates;
class TRecordSession;

// What the page server answers from the open record: its comment and
// information pages, files beside the record file or resources of its
// library, and resources of the library selected on the library page.
// Everything is read when the request is answered, on the interface thread.
class TRecordPageSource : public TPageSource {
public:
    TRecordPageSource(const TRecordSession& session, const TPageTemplates& templates);

    void SetSettings(const TPageSettings& settings) { m_settings = settings; }
    const TPageSettings& Settings() const { return m_settings; }
    // The library selected on the library page; empty when none.
    void SetSelectedLibrary(std::function<QString()> selected) { m_selectedLibrary = std::move(selected); }
    // The record script's information text; empty for the record type's own.
    void SetInfoText(const QString& text) { m_infoText = text; }

    TPageReply RecordRequest(const QString& name, const QString& pageBase) override;
    TPageReply ResourceRequest(const QString& name, const QString& pageBase) override;

private:
    const TRecordSession& m_session;
    const TPageTemplates& m_templates;
    TPageSettings m_settings;
    std::function<QString()> m_selectedLibrary;
    QString m_infoText;
};

} // namespace dv
