/*
 * Base behaviour of the environment scripts run in. Functions that need the main window throw
 * through NeedsWindow, while ProcessEvents, MessageBeep and PlaySound do nothing. GoHere,
 * CreateNewRecord and search requests go straight to the session. A script run without a window
 * therefore fails with a clear message where it needs one, instead of doing nothing.
 */
#include "ScriptEnvironment.h"

#include "ScriptCall.h"

#include "app/shell/RecordSession.h"
#include "catalog/DVASearchImpl.h"

namespace dv {

TScriptEnvironment::~TScriptEnvironment() = default;

void TScriptEnvironment::NeedsWindow()
{
    // NeedsWindow always throws, so none of the window methods below that call it returns a value.
    throw EScriptError(QStringLiteral("this function needs the program's main window, which a script run "
                                      "without it does not have"));
}

void TScriptEnvironment::ProcessEvents() {}

int TScriptEnvironment::MessageBox(const QString&, const QString&, int) { NeedsWindow(); }
void TScriptEnvironment::CommonOutput(const QString&, const QString&) { NeedsWindow(); }
bool TScriptEnvironment::BoardInversion(bool) { NeedsWindow(); }
void TScriptEnvironment::SetBoardInversion(bool, bool) { NeedsWindow(); }
void TScriptEnvironment::ShowAbout() { NeedsWindow(); }
QString TScriptEnvironment::InputBox(const QString&, const QString&, const QString&) { NeedsWindow(); }
void TScriptEnvironment::SetMainFormCaption(const QString&) { NeedsWindow(); }
void TScriptEnvironment::SetApplicationTitle(const QString&) { NeedsWindow(); }
void TScriptEnvironment::ChangeMainPage(const QString&) { NeedsWindow(); }
void TScriptEnvironment::CopyFromSearchPage(TDVASearchData&) { NeedsWindow(); }
void TScriptEnvironment::SetSearchPage(const TDVASearchData&) { NeedsWindow(); }
// Here CheckedLibraries answers with empty text instead of failing.
QString TScriptEnvironment::CheckedLibraries() { return QString(); }
void TScriptEnvironment::CopyToClipboard(const QString&) { NeedsWindow(); }
QString TScriptEnvironment::ClipboardText() { NeedsWindow(); }
bool TScriptEnvironment::ClipboardHasText() { NeedsWindow(); }

// GoHere and CreateNewRecord need no window, because they act on the session's record.
void TScriptEnvironment::GoHere(int n) { Session().Record().gohere(n); }

bool TScriptEnvironment::CreateNewRecord() { return Session().StartNewRecord(); }

void TScriptEnvironment::Search(const TDVASearchData& criteria)
{
    TDVASearchImpl* search = Session().Search();
    // Search fails when the session has no search object, whereas ClearSearchResult below does
    // nothing in the same case.
    if (!search)
        throw EScriptError(QStringLiteral("the position search has not been started"));
    search->Search(criteria);
}

void TScriptEnvironment::ClearSearchResult()
{
    if (TDVASearchImpl* search = Session().Search())
        search->ClearResult();
}

void TScriptEnvironment::MessageBeep(int) {}

void TScriptEnvironment::PlaySound(const QString&) {}

} // namespace dv
