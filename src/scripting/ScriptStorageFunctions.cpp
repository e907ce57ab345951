// Functions of the script API for files, stored strings, the two settings
// scripts may change, and the clipboard.

#include "HandleTable.h"
#include "LuaControl.h"
#include "ScriptApi.h"
#include "ScriptArguments.h"
#include "ScriptCall.h"
#include "ScriptConfinement.h"
#include "ScriptEnvironment.h"
#include "ScriptState.h"

#include "app/RegData.h"
#include "app/shell/TextFileReader.h"
#include "library/DVLReaders.h"

#include <QBuffer>
#include <QFileInfo>

namespace dv::api {

// Gives false without an argument or for an empty path; the access check runs before the file
// system is asked.
void PathFileExists(TScriptCall& call)
{
    if (!call.Has(1))
        return call.Return(false);
    const QString path = call.Text(1);
    CheckFileAccess(call, path);
    call.Return(!path.isEmpty() && QFileInfo::exists(path));
}

// Returns the file's text, or empty text when no path is given.
void LoadStringFromFile(TScriptCall& call)
{
    QString text;
    if (call.Has(1)) {
        CheckFileAccess(call, call.Text(1));
        ReadProgramTextFile(call.Text(1), text);
    }
    call.Return(text);
}

// Needs both the file and the resource name; the resource is read into an in-memory buffer,
// decoded by TextFromFileBytes, and a failed read gives empty text.
void LoadStringFromResource(TScriptCall& call)
{
    if (!call.Has(2))
        return call.Return(QString());
    CheckResourceAccess(call, call.Text(1));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!ReadResourceFromFile(call.Text(1), call.Text(2), buffer))
        return call.Return(QString());
    call.Return(TextFromFileBytes(bytes));
}

// The text runs in the calling script's own state, so the globals it defines stay visible to the
// caller; an empty or unreadable file gives false and runs nothing.
void LoadLibrary(TScriptCall& call)
{
    if (!call.Has(1))
        return;
    CheckFileAccess(call, call.Text(1));
    QString text;
    if (!ReadProgramTextFile(call.Text(1), text) || text.isEmpty())
        return call.Return(false);
    // An error in the file is an error of the calling script.
    call.State().RunText(text, QStringLiteral("LoadLibrary"));
    call.Return(true);
}

// All three texts are needed; nothing is returned.
void StringSave(TScriptCall& call)
{
    if (call.Has(3))
        call.State().Host().PluginData().Save(call.Text(1), call.Text(2), call.Text(3));
}

void StringLoad(TScriptCall& call)
{
    if (!call.Has(2))
        return call.Return(QString());
    // Only two arguments are checked; the third is read even when the script passed two.
    call.Return(call.State().Host().PluginData().Load(call.Text(1), call.Text(2), call.Text(3)));
}

void StringSet(TScriptCall& call)
{
    if (call.Has(2))
        call.State().Host().StringSet(call.Text(1), call.Text(2));
}

// A string that is not there gives nil, so the script can tell it from an empty one.
void StringGet(TScriptCall& call)
{
    if (!call.Has(1))
        return;
    if (const std::optional<QString> value = call.State().Host().StringGet(call.Text(1)))
        call.Return(*value);
    else
        call.ReturnNil();
}

void GetTickCount(TScriptCall& call) { call.Return(double(TickCount())); }

void GetCurrentLuaState(TScriptCall& call) { call.ReturnHandle(call.Handles().StateHandle()); }

// Only the keys cumulative and librarypath are written; other keys are ignored. The confinement
// check follows the argument count, so a confined call with one argument does nothing instead of
// failing.
void SetRegData(TScriptCall& call)
{
    if (!call.Has(2))
        return;
    CheckUnconfined(call, "change settings");
    const QString key = Word(call, 1);
    TRegData& settings = call.Environment().Settings();
    if (key == QLatin1String("cumulative"))
        settings.Write(rkSearchCumulative, call.Boolean(2));
    else if (key == QLatin1String("librarypath"))
        settings.Write(rkLibraryPath, call.Text(2));
}

// Unknown keys give nil; reading is not checked against confinement.
void GetRegData(TScriptCall& call)
{
    if (!call.Has(1))
        return call.ReturnNil();
    const QString key = Word(call, 1);
    TRegData& settings = call.Environment().Settings();
    if (key == QLatin1String("cumulative"))
        call.Return(settings.Read(rkSearchCumulative));
    else if (key == QLatin1String("librarypath"))
        call.Return(settings.Read(rkLibraryPath));
    else
        call.ReturnNil();
}

// Writing the clipboard is open to confined scripts; both reading functions below call
// CheckUnconfined.
void CopyToClipboard(TScriptCall& call)
{
    if (call.Has(1))
        call.Environment().CopyToClipboard(call.Text(1));
}

void PasteFromClipboard(TScriptCall& call)
{
    CheckUnconfined(call, "read the clipboard");
    call.Return(call.Environment().ClipboardText());
}

void ClipboardHasText(TScriptCall& call)
{
    CheckUnconfined(call, "read the clipboard");
    call.Return(call.Environment().ClipboardHasText());
}

} // namespace dv::api
