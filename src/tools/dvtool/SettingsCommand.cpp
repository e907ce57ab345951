/*
 * Implements the settings command, which reads and writes program settings through TRegData; it
 * can also register the record file types and write desktop files. runSettings handles
 * "desktop-files FOLDER" before choosing any settings folder. Otherwise an optional leading
 * --datadir replaces MainFolder(), a TRegData is opened on that folder's absolute path, and the
 * verb picks listAll, get, setValue or registerFileTypes. FindRegKey resolves a key name to a
 * TRegKeyRef, whose index is -1 for a single key and a member number within a family. Text values
 * pass through shown on output and unescaped on input, so each value fits on one line and can be
 * typed back.
 */
#include "Command.h"

#include "app/DesktopIntegration.h"
#include "app/ProgramFolder.h"
#include "app/RegData.h"

#include "core/InternalError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace dv::tool {

namespace {

// Dereferenced unchecked, so this relies on the registrar at the end of this file.
const Command& self()
{
    return *CommandRegistry::instance().find(QStringLiteral("settings"));
}

// Texts may hold line breaks (the text file head); they are shown and taken
// with \r, \n and \\ escapes, so that every value is one line.
QString shown(const QString& text)
{
    // Backslashes are doubled first; otherwise the backslashes added for \r and \n would be
    // doubled too. For example, a line break becomes the two characters \n, and one backslash
    // becomes two.
    QString s = text;
    return s.replace(u'\\', QStringLiteral("\\\\")).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

QString unescaped(const QString& text)
{
    QString s;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bound check keeps a lone final backslash as a plain character.
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            s += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
        } else {
            s += text[i];
        }
    }
    return s;
}

// Formats integers in decimal and booleans as 1 or 0. Text is read at the ref's family index and
// escaped, so list, get and set all print the same form.
QString valueOf(TRegData& settings, const TRegKeyRef& ref)
{
    switch (ref.key->type) {
    case TRegType::Integer:
        return QString::number(settings.ReadInteger(*ref.key));
    case TRegType::Boolean:
        return settings.ReadBoolean(*ref.key) ? QStringLiteral("1") : QStringLiteral("0");
    case TRegType::Text:
        return shown(settings.ReadText(*ref.key, ref.index));
    }
    // Reached only when the key's type matches none of the three cases.
    DV_INTERNAL_ERROR(QStringLiteral("unknown settings type"));
}

// Prints a [file] header whenever a key's file differs from the previous key's, so a file's header
// appears again if its keys are not adjacent in AllRegKeys.
int listAll(TRegData& settings)
{
    // An empty optional compares unequal to every file, so the first key always prints a header.
    std::optional<TRegFile> file;
    for (const TRegKey* key : AllRegKeys()) {
        if (file != key->file) {
            file = key->file;
            out(QStringLiteral("[%1]").arg(RegFileName(key->file)));
        }
        // A familySize of 0 lists the key once with index -1. A family of 3 lists indices 0, 1 and
        // 2.
        const int members = std::max(key->familySize, 1);
        for (int i = 0; i < members; ++i) {
            const TRegKeyRef ref{key, key->familySize > 0 ? i : -1};
            out(QStringLiteral("%1=%2").arg(RegKeyName(*key, ref.index), valueOf(settings, ref)));
        }
        // Bookmarks follow right after the bookmark count key, one line each, with every field
        // escaped.
        if (key == &rkBookmarkCount.key) {
            const QList<TBookmarksItem> bookmarks = settings.ReadBookmarks();
            for (qsizetype i = 0; i < bookmarks.size(); ++i) {
                const TBookmarksItem& b = bookmarks[i];
                out(QStringLiteral("Bookmark%1: %2 | %3 | %4 | %5 | %6")
                        .arg(i)
                        .arg(shown(b.Time), shown(b.Title), shown(b.LibFile), shown(b.GUID), shown(b.Moves)));
            }
        }
    }
    out(QStringLiteral("[library folder]"));
    out(settings.LibraryFolder());
    return ExitOk;
}

// On an unknown name this prints a hint and returns empty, and callers then exit with
// ExitBadInput.
std::optional<TRegKeyRef> keyArg(const QString& name)
{
    const auto ref = FindRegKey(name);
    if (!ref)
        err(QStringLiteral("dvtool settings: unknown key '%1' (dvtool settings list shows them)").arg(name));
    return ref;
}

// Text is unescaped and written at the ref's index. Integers and booleans must parse as whole
// numbers after trimming, and any nonzero number such as "2" stores true. On success the value is
// read back and printed as list shows it.
int setValue(TRegData& settings, const TRegKeyRef& ref, const QString& value)
{
    bool written = false;
    if (ref.key->type == TRegType::Text) {
        written = settings.WriteText(*ref.key, unescaped(value), ref.index);
    } else {
        bool ok = false;
        const int number = value.trimmed().toInt(&ok);
        if (!ok) {
            err(QStringLiteral("dvtool settings: %1 takes a whole number, not '%2'").arg(RegKeyName(*ref.key), value));
            return ExitBadInput;
        }
        written = ref.key->type == TRegType::Boolean ? settings.WriteBoolean(*ref.key, number != 0)
                                                     : settings.WriteInteger(*ref.key, number);
    }
    // A failed write names the settings file and returns ExitFailure, which is kept distinct from
    // ExitBadInput for bad input.
    if (!written) {
        err(QStringLiteral("dvtool settings: cannot write %1").arg(settings.FilePath(ref.key->file)));
        return ExitFailure;
    }
    out(QStringLiteral("%1=%2").arg(RegKeyName(*ref.key, ref.index), valueOf(settings, ref)));
    return ExitOk;
}

// Only an existing executable file is accepted, and its absolute path is what gets registered.
int registerFileTypes(const QString& program)
{
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        err(QStringLiteral("dvtool settings: %1 is not an executable program").arg(program));
        return ExitBadInput;
    }
    QString error;
    if (!SystemFileTypeRegistrar()->RegisterFileTypes(info.absoluteFilePath(), error)) {
        err(QStringLiteral("dvtool settings: ") + error);
        return ExitFailure;
    }
    out(QStringLiteral("registered .dvr and .dvf for %1").arg(info.absoluteFilePath()));
    return ExitOk;
}

int writeDesktopFiles(const QString& folder)
{
    QString error;
    if (!WriteInstalledDesktopFiles(folder, error)) {
        err(QStringLiteral("dvtool settings: ") + error);
        return ExitFailure;
    }
    return ExitOk;
}

int runSettings(const QStringList& arguments)
{
    // The arguments are copied so that --datadir and its folder can be cut from the front.
    QStringList args = arguments;
    // desktop-files takes exactly one folder and needs no settings folder.
    if (args.size() == 2 && args.front() == QLatin1String("desktop-files"))
        return writeDesktopFiles(args[1]);
    QString folder = MainFolder();
    // --datadir must come before the verb, and its folder must already exist.
    if (args.size() >= 2 && args.front() == QLatin1String("--datadir")) {
        folder = args[1];
        args = args.mid(2);
        if (!QFileInfo(folder).isDir()) {
            err(QStringLiteral("dvtool settings: %1 is not a folder").arg(folder));
            return ExitBadInput;
        }
    }
    // Making the path absolute resolves a relative --datadir against the current directory.
    TRegData settings(QDir(folder).absolutePath());
    // value(0) gives an empty string when no arguments remain, and that falls through to the usage
    // error.
    const QString verb = args.value(0);
    // Each verb needs an exact argument count; extra or missing arguments fall through to the
    // usage error.
    if (verb == QLatin1String("list") && args.size() == 1)
        return listAll(settings);
    if (verb == QLatin1String("get") && args.size() == 2) {
        const auto ref = keyArg(args[1]);
        if (!ref)
            return ExitBadInput;
        out(valueOf(settings, *ref));
        return ExitOk;
    }
    if (verb == QLatin1String("set") && args.size() == 3) {
        const auto ref = keyArg(args[1]);
        return ref ? setValue(settings, *ref, args[2]) : ExitBadInput;
    }
    if (verb == QLatin1String("register-file-types") && args.size() == 2)
        return registerFileTypes(args[1]);
    return usageError(self());
}

// Static registration makes the command known to main and gives self() something to find.
const CommandRegistrar registrar(
    {QStringLiteral("settings"),
     QStringLiteral("[--datadir PROGRAMFOLDER] list|get KEY|set KEY VALUE|register-file-types PROGRAM"
                    " | desktop-files FOLDER"),
     QStringLiteral("show or change the settings in PROGRAMFOLDER/Datas (default: the program folder); "
                    "register-file-types makes PROGRAM the desktop's handler of .dvr and .dvf files; "
                    "desktop-files writes the desktop entry and MIME types an installation puts in place"),
     runSettings});

} // namespace

} // namespace dv::tool
