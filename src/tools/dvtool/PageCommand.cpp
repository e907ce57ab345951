// dvtool page: the information or comment page of a record file as the
// program's page server sends it, printed as UTF-8 HTML for publishing.

#include "Command.h"
#include "RecordFileArg.h"

#include "app/ProgramFolder.h"
#include "app/shell/PageTemplates.h"
#include "app/shell/ProgramFolders.h"
#include "app/shell/RecordPageTexts.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace dv::tool {

namespace {

const Command& self() { return *CommandRegistry::instance().find(QStringLiteral("page")); }

// kind is info or comment. move is the main-line move to show, with 0 for the start. language
// switches only with --traditional.
struct PageOptions {
    QString kind;
    QString record;
    QString programFolder;
    int move = 0;
    TLanguage language = lgSimplified;
};

// Flags may come before, between or after the two plain words. A final --move or --program with no
// value falls to the unknown-flag branch and fails. A negative or non-numeric --move also fails.
// "info game.xqf --move 3" gives kind info, record game.xqf and move 3, while "page game.xqf"
// fails for lack of info or comment.
bool parseOptions(const QStringList& args, PageOptions& o)
{
    QStringList plain;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--traditional")) {
            o.language = lgTraditional;
        } else if ((a == QLatin1String("--move") || a == QLatin1String("--program")) && i + 1 < args.size()) {
            const QString& value = args[++i];
            if (a == QLatin1String("--program")) {
                o.programFolder = value;
            } else {
                bool ok = false;
                o.move = value.toInt(&ok);
                if (!ok || o.move < 0)
                    return false;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            return false;
        } else {
            plain << a;
        }
    }
    if (plain.size() != 2 || (plain[0] != QLatin1String("info") && plain[0] != QLatin1String("comment")))
        return false;
    o.kind = plain[0];
    o.record = plain[1];
    return true;
}

int runPage(const QStringList& args)
{
    PageOptions o;
    if (!parseOptions(args, o))
        return usageError(self());
    // Without --program the shipped folder is used. A given folder is made absolute with a
    // trailing separator. The one folder fills both places of TProgramFolders.
    const QString folder =
        o.programFolder.isEmpty() ? ShippedFolder() : WithTrailingSeparator(QDir(o.programFolder).absolutePath());
    const TProgramFolders folders(folder, folder);
    TPageTemplates templates;
    // Templates that cannot be loaded end the command with ExitFailure and a message in the chosen
    // language.
    if (!templates.LoadTemplates(folders)) {
        err(QStringLiteral("dvtool page: ") + TemplatesLoadError(o.language));
        return ExitFailure;
    }
    templates.LoadInfoTexts(folders, o.language);

    TMoveManage record;
    LoadedRecord loaded;
    QString error;
    if (!loadRecordFile(o.record, record, loaded, error)) {
        err(QStringLiteral("dvtool page: %1: %2").arg(o.record, error));
        return ExitFailure;
    }
    // move may equal count(). With 30 main-line moves, --move 30 shows the last one and --move 31
    // is refused with ExitBadInput.
    if (o.move > record.count()) {
        err(QStringLiteral("dvtool page: %1 has %2 moves on its main line").arg(o.record).arg(record.count()));
        return ExitBadInput;
    }
    // The record is moved to the chosen move before the page is built, so currmovenode() below
    // gives that move's comment.
    record.gohere(o.move);

    TPageSettings settings;
    settings.language = o.language;
    // Relative addresses, so that the page works beside the record's files.
    const QString base;
    const QString page = o.kind == QLatin1String("info")
                             ? InfoPageText(templates, settings, record.header, base)
                             : CommentPageText(templates, settings, record.currmovenode().comment, base);
    const QByteArray bytes = page.toUtf8();
    // The page goes to stdout as raw UTF-8 bytes and is flushed before the exit code is returned.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    return ExitOk;
}

const CommandRegistrar registrar({QStringLiteral("page"),
                                  QStringLiteral("info|comment RECORD [--move N] [--traditional] [--program FOLDER]"),
                                  QStringLiteral("print the information page of a record, or the comment page of "
                                                 "its main line's move N (0: the start), as HTML; the templates "
                                                 "come from FOLDER/Datas (default: the program folder)"),
                                  runPage});

} // namespace

} // namespace dv::tool
