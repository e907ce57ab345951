// Functions of the script API that reach the main window, the record on the
// board and its file, and the console.

#include "HandleTable.h"
#include "LuaControl.h"
#include "ScriptApi.h"
#include "ScriptArguments.h"
#include "ScriptCall.h"
#include "ScriptEnvironment.h"

#include "app/shell/RecordSession.h"

#include <QFileInfo>
#include <QThread>

namespace dv::api {

// Needs text, caption and flags; the flags are truncated to an integer, and fewer arguments give
// 0.
void MessageBox(TScriptCall& call)
{
    if (!call.Has(3))
        return call.Return(0);
    call.Return(call.Environment().MessageBox(call.Text(1), call.Text(2), call.Truncated(3)));
}

void CommonOutput(TScriptCall& call)
{
    if (call.Has(2))
        call.Environment().CommonOutput(call.Text(1), call.Text(2));
}

// false selects the left-right inversion and true the top-bottom one, in getters and setters
// alike.
void GetMainBoardBoxLeftRightChangeState(TScriptCall& call) { call.Return(call.Environment().BoardInversion(false)); }

void MainBoardBoxLeftRightChange(TScriptCall& call)
{
    // Gives true once the setting is passed on, false without an argument.
    if (!call.Has(1))
        return call.Return(false);
    call.Environment().SetBoardInversion(false, call.Boolean(1));
    call.Return(true);
}

void GetMainBoardBoxTopBottomChangeState(TScriptCall& call) { call.Return(call.Environment().BoardInversion(true)); }

void MainBoardBoxTopBottomChange(TScriptCall& call)
{
    if (!call.Has(1))
        return call.Return(false);
    call.Environment().SetBoardInversion(true, call.Boolean(1));
    call.Return(true);
}

void ShowAbout(TScriptCall& call) { call.Environment().ShowAbout(); }

void GetMainMoveManage(TScriptCall& call)
{
    // The handle is made for the session's current record.
    call.ReturnHandle(call.Handles().ProgramManager(call.Environment().Session().Record()));
}

void GoHere(TScriptCall& call)
{
    if (call.Has(1))
        call.Environment().GoHere(call.Integer(1));
}

void Sleep(TScriptCall& call)
{
    if (!call.Has(1))
        return;
    // In slices, so that a time limit still stops a script that sleeps.
    const std::int64_t end = TickCount() + std::max(0, call.Integer(1));
    for (std::int64_t now = TickCount(); now < end; now = TickCount()) {
        // No events are processed here, so only a stop already requested or the time limit ends
        // the sleep early.
        const TScriptState::TStop stop = call.State().PollStop(false);
        if (stop != TScriptState::TStop::None)
            throw EScriptError(QString::fromLatin1(TScriptState::StopMessage(stop)));
        QThread::msleep(unsigned(std::min<std::int64_t>(end - now, 50)));
    }
}

void Random(TScriptCall& call) { call.Return(call.State().Host().Random()); }

void ProcessMessages(TScriptCall& call) { call.Environment().ProcessEvents(); }

// A missing or non-number first argument beeps with 0.
void MessageBeep(TScriptCall& call) { call.Environment().MessageBeep(call.IsNumber(1) ? call.Truncated(1) : 0); }

void PlaySoundOK(TScriptCall& call)
{
    call.Environment().PlaySound(call.Environment().ProgramFile(QStringLiteral("Sounds/ok.wav")));
}

void PlaySoundNo(TScriptCall& call)
{
    call.Environment().PlaySound(call.Environment().ProgramFile(QStringLiteral("Sounds/no.wav")));
}

void InputBox(TScriptCall& call) { call.Return(call.Environment().InputBox(call.Text(1), call.Text(2), call.Text(3))); }

void SkinExists(TScriptCall& call)
{
    if (!call.Has(1))
        return call.Return(false);
    const QString name = call.Text(1);
    // A skin exists when its folder holds a Set.ini file; an empty name gives false.
    call.Return(!name.isEmpty() && QFileInfo(call.Environment().SkinFolder(name) + QStringLiteral("Set.ini")).isFile());
}

void GetCurrRecordFileName(TScriptCall& call) { call.Return(call.Environment().Session().Files().FileName()); }

void GetCurrRecordIndex(TScriptCall& call) { call.Return(call.Environment().Session().Files().RecordIndex()); }

void GetCurrRecordCount(TScriptCall& call) { call.Return(call.Environment().Session().Files().RecordCount()); }

void ExtractFilePath(TScriptCall& call)
{
    if (!call.Has(1))
        return call.Return(QString());
    const QString path = call.Text(1);
    // Keeps everything up to the last backslash, slash or colon: "C:\d\a.txt" gives "C:\d\", and a
    // bare name gives empty text since the index ends at -1.
    qsizetype at = path.size() - 1;
    while (at >= 0 && path[at] != u'\\' && path[at] != u'/' && path[at] != u':')
        --at;
    call.Return(path.left(at + 1));
}

void GetModuleFileName(TScriptCall& call) { call.Return(call.Environment().ProgramPath()); }

void CreateNewRecord(TScriptCall& call) { call.Return(call.Environment().CreateNewRecord()); }

void SetMainFormCaption(TScriptCall& call)
{
    if (call.Has(1))
        call.Environment().SetMainFormCaption(call.Text(1));
}

void SetApplicationTitle(TScriptCall& call)
{
    if (call.Has(1))
        call.Environment().SetApplicationTitle(call.Text(1));
}

void ChangeMainPageCtrlActive(TScriptCall& call)
{
    if (call.Has(1))
        call.Environment().ChangeMainPage(Word(call, 1));
}

void Search(TScriptCall& call)
{
    if (!call.Has(1))
        return;
    // The criteria are held by reference, so replacing a files value of "default" (in any case)
    // with the checked libraries changes the stored criteria too.
    TDVASearchData& criteria = call.Handles().Criteria(call.Handle(1), 1);
    if (criteria.files.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
        criteria.files = call.Environment().CheckedLibraries();
    call.Environment().Search(criteria);
}

void print(TScriptCall& call)
{
    QString text;
    // Joins every argument without a separator; numbers are written as ScriptNumberText does,
    // while booleans, nil and handles add nothing.
    for (int i = 1; i <= call.Count(); ++i)
        text += call.Value(i).ToText();
    call.Environment().ConsoleAppend(text);
}

void cls(TScriptCall& call)
{
    call.Environment().ConsoleClear();
    // Events run right after clearing so the console shows empty while the script goes on.
    call.Environment().ProcessEvents();
}

} // namespace dv::api
