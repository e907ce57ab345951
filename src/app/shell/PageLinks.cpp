/*
 * Reads a page link's address as a command and its decoded argument. It also replaces the folder
 * placeholders in a record link's argument, and splits a FEN link into a count and a position. The
 * three functions share no state; the caller parses first, then expands or splits the argument by
 * command.
 */
#include "PageLinks.h"

#include <QFileInfo>
#include <QUrl>

namespace dv {

namespace {

struct CommandName {
    const char* name;
    TLinkCommand command;
};

// Each name includes its colon, because it is compared with the upper-cased text up to and
// including the first colon.
constexpr CommandName Commands[] = {
    {"DVAOPENRECORD:", TLinkCommand::OpenRecord},
    {"DVAOPENNEW:", TLinkCommand::OpenNew},
    {"DVASCRIPT:", TLinkCommand::Script},
    {"DVAFEN:", TLinkCommand::Fen},
};

QString withSeparator(const QString& folder)
{
    // An empty folder stays empty, so its placeholder disappears instead of turning into "/".
    return folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

} // namespace

TPageLink ParsePageLink(const QString& address)
{
    const qsizetype colon = address.indexOf(u':');
    if (colon < 0)
        return {};
    // "dvafen:x" matches "DVAFEN:". An address with no colon, or with an unknown command, gives
    // None and an empty argument.
    const QString command = address.left(colon + 1).toUpper();
    for (const CommandName& c : Commands)
        if (command == QLatin1String(c.name)) {
            // Only the part after the colon is percent-decoded, with the bytes read as UTF-8.
            QString argument = QUrl::fromPercentEncoding(address.mid(colon + 1).toUtf8());
            argument.replace(QChar(0x00A0), u' ');
            return {c.command, argument};
        }
    return {};
}

QString ExpandLinkFolders(const QString& argument, const TLinkFolders& folders)
{
    const QString currentPath =
        folders.currentFile.isEmpty() ? QString() : withSeparator(QFileInfo(folders.currentFile).absolutePath());
    QString text = argument;
    // Each placeholder is replaced everywhere it occurs. For example, "$(LIBPATH)a.dvl" with the
    // library folder "C:/lib" becomes "C:/lib/a.dvl".
    text.replace(QStringLiteral("$(CURRFILE)"), folders.currentFile, Qt::CaseInsensitive);
    text.replace(QStringLiteral("$(CURRPATH)"), currentPath, Qt::CaseInsensitive);
    text.replace(QStringLiteral("$(LIBPATH)"), withSeparator(folders.libraryFolder), Qt::CaseInsensitive);
    text.replace(QStringLiteral("$(MAINPATH)"), withSeparator(folders.mainFolder), Qt::CaseInsensitive);
    return text;
}

TFenLink ParseFenLink(const QString& argument)
{
    const qsizetype bar = argument.indexOf(u'|');
    // With no bar, the count is 1 and the whole trimmed argument is the FEN.
    if (bar < 0)
        return {1, argument.trimmed()};
    bool ok = false;
    const int count = argument.left(bar).trimmed().toInt(&ok);
    // "3|fen" gives 3. "x|fen", "0|fen" and "-2|fen" all give 1.
    return {ok && count > 0 ? count : 1, argument.mid(bar + 1).trimmed()};
}

} // namespace dv
