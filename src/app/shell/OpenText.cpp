/*
 * Builds one text from the command-line arguments. In that text it finds a library or record file
 * whose name may hold blanks, and it splits off what follows the name. The caller supplies the
 * file test and the record-format test, so FindOpenTarget reads no file itself.
 */
#include "OpenText.h"

namespace dv {

QString CommandLineText(const QStringList& arguments)
{
    // mid(1) drops the program's name. Every double quote is removed, including any inside a name.
    return arguments.mid(1).join(u' ').remove(u'"').trimmed();
}

TOpenTarget FindOpenTarget(const QString& text, const std::function<bool(const QString&)>& isFile,
                           const std::function<bool(const QString&)>& isReadableRecord)
{
    // Empty words are kept so that a name with two blanks in a row joins
    // back to itself.
    const QStringList words = QString(text).replace(QChar(0x00A0), u' ').split(u' ');
    QString candidate;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The candidate grows one word at a time: "my", "my game.dvr", and so on.
        candidate = i == 0 ? words[0] : candidate + u' ' + words[i];
        const QString name = candidate.trimmed();
        if (name.isEmpty() || !isFile(name))
            continue;
        TOpenTarget target;
        qsizetype restFrom = i + 1;
        // For "lib.dvl 3 FEN", the file is "lib.dvl", the selector is "3" and the rest is "FEN". A
        // name that is only ".dvl" fails the size test.
        if (name.size() > 4 && name.endsWith(QStringLiteral(".dvl"), Qt::CaseInsensitive)) {
            target.kind = TOpenTarget::TKind::Library;
            if (restFrom < words.size())
                target.selector = words[restFrom++];
        } else if (isReadableRecord(name)) {
            target.kind = TOpenTarget::TKind::RecordFile;
        } else {
            // An existing file that no format reads is skipped, because a longer candidate may
            // still name one.
            continue;
        }
        target.file = name;
        target.rest = words.mid(restFrom).join(u' ').trimmed();
        return target;
    }
    return {};
}

} // namespace dv
