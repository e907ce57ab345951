// Live analysis on the record page: the pane, an analysing engine of its own
// with the master engine's settings, following the user's navigation, and
// the chosen line added to the record as one edit.

#include "AnalysisPane.h"
#include "DVAMainForm.h"
#include "RecordPage.h"

#include "app/RegData.h"
#include "app/engine/EngineSettingsStore.h"
#include "engines/EngineAnalysis.h"
#include "engines/EngineProtocol.h"
#include "engines/UCCIRecordPosition.h"

namespace dv {

namespace {

bool sameEngine(const TEngineSettings& a, const TEngineSettings& b)
{
    return a.path == b.path && a.openBook == b.openBook && a.add == b.add && a.protocol == b.protocol;
}

} // namespace

void TDVAMainForm::CreateAnalysisPane()
{
    m_analysis = new TEngineAnalysis(this);
    m_analysis->SetLanguage(m_language);
    m_analysis->SetLineCount(m_settings.Read(rkAnalysisLines));
    m_analysisPane = new TAnalysisPane(*m_analysis, m_language);
    m_analysisPane->SetLineCount(m_analysis->LineCount());
    m_recordPage->AddAnalysisPane(m_analysisPane);

    connect(m_analysisPane, &TAnalysisPane::startRequested, this, [this] {
        // The master engine's settings as they are now: the user may have
        // changed them since the last analysis.
        const TEngineSettings master = ReadEngineSettings(m_settings, MasterEngine);
        if (!m_analysis->IsAvailable() || !sameEngine(master, m_analysis->Settings()))
            m_analysis->Prepare(master, m_folders.Main());
        m_analysis->Start(UCCIPositionFromRecord(m_record));
    });
    connect(m_analysisPane, &TAnalysisPane::stopRequested, m_analysis, &TEngineAnalysis::Stop);
    connect(m_analysisPane, &TAnalysisPane::lineCountChanged, this, [this](int lines) {
        m_settings.Write(rkAnalysisLines, lines);
        m_analysis->SetLineCount(lines);
        if (m_analysis->IsRunning())
            m_analysis->SetPosition(m_analysis->Position()); // asked again with the new count
    });
    connect(m_analysisPane, &TAnalysisPane::addLineRequested, this, [this](const std::vector<TMove>& moves) {
        // The lines belong to the analysed position; the record may have moved on.
        if (EnginePositionCommand(epUCCI, UCCIPositionFromRecord(m_record)) ==
            EnginePositionCommand(epUCCI, m_analysis->Position()))
            Run([&] { m_record.AddLine(moves); });
    });
    for (const auto signal : {&TRecordSession::recordChanged, &TRecordSession::recordLoaded,
                              &TRecordSession::recordStarted})
        connect(&m_session, signal, this, &TDVAMainForm::FollowAnalysis);
    connect(&m_enginePlay, &TEnginePlay::lockChanged, this, &TDVAMainForm::FollowAnalysis);
    FollowAnalysis();
}

void TDVAMainForm::FollowAnalysis()
{
    if (!m_analysis)
        return;
    m_analysisPane->SetEditable(m_record.IsEditable());
    if (!m_analysis->IsRunning())
        return;
    const TUCCIPosition position = UCCIPositionFromRecord(m_record);
    if (EnginePositionCommand(epUCCI, position) != EnginePositionCommand(epUCCI, m_analysis->Position()))
        m_analysis->SetPosition(position);
}

} // namespace dv
