/*
 * Moves records between the older whole-file library (TDVALib) and the current one (TDVL), or
 * unpacks an older library into a folder of .dvr files. The resources text of the older header may
 * hold a tagged list of folder descriptions, which descriptions parses. When that list is present,
 * it supplies the new library's info and the comment files in place of the plain header fields.
 * Each record is read into a fresh TMoveManage and converted with LegacyToRecord or
 * RecordToLegacy. A failure on one record does not stop the rest.
 */
#include "DVLConvert.h"

#include "CommentText.h"
#include "DVALibV2.h"
#include "DVLrw.h"
#include "LegacyRecord.h"
#include "TransferProgress.h"
#include "ValidFileName.h"

#include "core/CoreServices.h"
#include "core/FileReplace.h"
#include "core/SameFile.h"
#include "core/Timestamp.h"
#include "formats/XQDVRFile.h"
#include "record/MoveManage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace dv {

namespace {

const QString DescriptionTag = QStringLiteral("DVA30Comments");

// One described folder of a "DVA30Comments" list: a relative folder and
// the text of its "Comment.txt".
struct Described {
    QString folder; // cleaned parts joined by "/"; empty for the library's own folder
    QString text;
};

// The folder part ends at the last "\" before the text's first label
// colon, so that both nested folders and backslashes in a memo survive.
std::vector<Described> descriptions(const QString& resources)
{
    std::vector<Described> found;
    if (!resources.startsWith(DescriptionTag))
        return found;
    const QStringList lines = resources.mid(DescriptionTag.size()).split(QRegularExpression(QStringLiteral("\r?\n")));
    for (const QString& line : lines) {
        // For A\B\Title：x\y the colon is found and the last backslash before it splits the line,
        // giving folder A/B and text Title：x\y. Without a colon the first backslash splits the
        // line, and a line with no backslash is dropped.
        const qsizetype colon = line.indexOf(u'：');
        qsizetype split = colon >= 0 ? line.lastIndexOf(u'\\', colon) : -1;
        if (split < 0)
            split = line.indexOf(u'\\');
        if (split < 0)
            continue;
        QStringList parts;
        // Empty parts, and parts that ValidFileName leaves empty, are dropped. So a line that
        // starts with a backslash describes the library's own folder.
        for (const QString& part : line.left(split).split(u'\\', Qt::SkipEmptyParts))
            if (const QString valid = ValidFileName(part.trimmed()); !valid.isEmpty())
                parts << valid;
        found.push_back({parts.join(u'/'), FromLegacyText(line.mid(split + 1))});
    }
    return found;
}

TDVLInfo infoOf(const TLibraryHeader& h, TLanguage language)
{
    TDVLInfo info;
    const std::vector<Described> described = descriptions(h.resources);
    // When descriptions exist, each text is read into the same info in list order and the plain
    // header fields are not used.
    if (!described.empty()) {
        for (const Described& d : described)
            ReadCommentText(d.text, info);
        return info;
    }
    const auto script = [&](const QString& text) { return ToLanguageScript(language, text); };
    info.Name = script(h.name);
    info.DataFrom = script(h.resources);
    info.Creator = script(h.creator);
    info.CreatorEmail = script(h.email);
    // Both dates are set to now, unlike the folder conversion, which keeps the dates of the older
    // header.
    info.DateCreated = info.DateModified = FormatTimestamp();
    info.Memo = script(FromLegacyText(h.comment));
    return info;
}

// The folder is one this conversion made, so nothing in it is replaced but
// what an earlier line of the same list wrote.
bool writeCommentFile(const QString& folder, const QString& text)
{
    return WriteFileAtomically(folder + u'/' + QLatin1String(CommentFileName), EncodeCommentFile(text));
}

bool nameTaken(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

// The record's file: a random number goes in front of a name that is taken.
bool writeRecordFile(const QString& folder, const QString& name, const QByteArray& dvr)
{
    if (!QDir().mkpath(folder))
        return false;
    QString path = folder + u'/' + name;
    // Makes up to 100 tries. If the name is free but the write fails, it ends at once; if the name
    // is taken, a new random number below 999999 goes in front of the original name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!nameTaken(path) && WriteNewFile(path, dvr))
            return true;
        if (!nameTaken(path))
            return false; // the name was free: the write itself failed
        path = folder + u'/' + QString::number(QRandomGenerator::global()->bounded(999999)) + name;
    }
    return false;
}

QString freeFolderName(const QString& target, const QString& name)
{
    QString candidate = name;
    // If Games is taken, the next tries are Games1, Games2 and so on. An empty name is never used,
    // so it becomes 1 first.
    for (int n = 1; nameTaken(target + u'/' + candidate) || candidate.isEmpty(); ++n)
        candidate = name + QString::number(n);
    return candidate;
}

} // namespace

TLegacyConvertCounts ConvertOldLibrary(const QString& oldPath, const QString& newPath, TTransferProgress* progress,
                                       TLanguage language)
{
    TLegacyConvertCounts counts;
    TDVALib old;
    old.LibName = oldPath;
    if (!old.Open())
        return counts;
    // Checked before Open(true), so the info taken from the older header is written only when the
    // file was not there before; an existing library keeps its own info.
    const bool existed = QFileInfo::exists(newPath);
    TDVL library;
    library.FileName = newPath;
    if (library.Open(true) != lsOK)
        return counts;
    counts.opened = true;
    if (!existed)
        library.WriteInfo(infoOf(old.Header, language));
    library.SetNameListMode(true);
    if (progress)
        progress->SetMaximum(old.RecordCount());
    for (int i = 1; i <= old.RecordCount(); ++i) {
        if (progress) {
            progress->SetPosition(i);
            if (progress->Cancelled()) {
                counts.cancelled = true;
                break;
            }
        }
        TChessGameInfo game;
        TMoveManage record;
        record.KeepsUndo = false;
        record.NewRecord();
        const bool ok = old.ReadRecord(i, game) && LegacyToRecord(game, record)
                        && library.AddRecord(record.header, record.rootmovenode());
        // Any failure, whether in reading, converting or adding, counts as skipped.
        ++(ok ? counts.converted : counts.skipped);
    }
    return counts;
}

TLegacyConvertCounts ExportOldLibrary(const QString& currentPath, const QString& oldPath, TTransferProgress* progress)
{
    TLegacyConvertCounts counts;
    // Writing over the library being read is refused, whether the paths match when case is ignored
    // or they name the same file another way.
    if (QFileInfo(currentPath).absoluteFilePath().compare(QFileInfo(oldPath).absoluteFilePath(), Qt::CaseInsensitive)
            == 0
        || NamesSameFile(currentPath, oldPath))
        return counts;
    TDVL library;
    library.FileName = currentPath;
    library.ReadOnly = true;
    if (library.Open(false) != lsOK)
        return counts;
    TDVLInfo info;
    library.ReadInfo(info);
    TDVALib old;
    old.LibName = oldPath;
    old.CompressLevel = 0;
    // With AutoSave left false, Create succeeds without writing anything, and an existing older
    // file is replaced only by the Save at the end.
    if (!old.Create(true))
        return counts;
    counts.opened = true;
    const QString libraryFileName = QFileInfo(currentPath).fileName();
    if (progress)
        progress->SetMaximum(library.RecordCount());
    for (int i = 0; i < library.RecordCount(); ++i) {
        if (progress) {
            progress->SetPosition(i + 1);
            if (progress->Cancelled()) {
                counts.cancelled = true;
                return counts; // the older file stays as it was
            }
        }
        TMoveManage record;
        record.KeepsUndo = false;
        record.NewRecord();
        if (!library.ReadRecord(i, record.header, record.rootmovenode())) {
            ++counts.skipped;
            continue;
        }
        // Moves the rules refuse cannot be named; they go with what follows them.
        const TXQDataHeader stored = record.header;
        // The header is copied before ValidateTree, so the one written is the header as it was
        // read, whatever the check does to the record.
        record.ValidateTree();
        if (!old.AppendRecord(RecordToLegacy(stored, record.rootmovenode(), libraryFileName))) {
            ++counts.skipped;
            continue;
        }
        ++counts.converted;
    }
    // The library block is filled from the current library's info only after the records are in.
    // It is then put in front with stamp false, so the modified date stays the one from info.
    old.Header.name = info.Name;
    old.Header.resources = info.DataFrom;
    old.Header.third.clear();
    old.Header.creator = info.Creator;
    old.Header.email = info.CreatorEmail;
    old.Header.created = info.DateCreated;
    old.Header.count = old.RecordCount();
    old.Header.modified = info.DateModified;
    old.Header.comment = ToLegacyText(info.Memo);
    old.RewriteHeader(false);
    // A failed save reports opened false, even though the records were already counted as
    // converted.
    if (!old.Save())
        counts.opened = false;
    return counts;
}

bool ConvertOldLibraryToFolder(const QString& oldPath, const QString& targetFolder, bool numbered, TLanguage language,
                               QString* folderMade)
{
    TDVALib old;
    old.LibName = oldPath;
    if (!old.Open())
        return false;
    const QString target = QDir::cleanPath(targetFolder);
    // A library without a name is named after its file.
    QString title = old.Header.name.trimmed();
    if (title.isEmpty())
        title = QFileInfo(oldPath).completeBaseName();
    // The folder name is the title made valid and converted to the chosen script, then made unique
    // inside the target.
    const QString name = freeFolderName(target, ToLanguageScript(language, ValidFileName(title)));
    const QString folder = target + u'/' + name;
    if (!QDir().mkpath(folder))
        return false;
    if (folderMade)
        *folderMade = folder;

    bool whole = true;
    const std::vector<Described> described = descriptions(old.Header.resources);
    if (!described.empty()) {
        for (const Described& d : described) {
            const QString where = d.folder.isEmpty() ? folder : folder + u'/' + d.folder;
            // whole goes last in the condition, so every description is still written after an
            // earlier failure.
            whole = QDir().mkpath(where) && writeCommentFile(where, d.text) && whole;
        }
    } else {
        TDVLInfo info;
        const auto script = [&](const QString& text) { return ToLanguageScript(language, text); };
        info.Name = script(old.Header.name);
        info.DataFrom = script(old.Header.resources);
        info.Creator = script(old.Header.creator);
        info.CreatorEmail = script(old.Header.email);
        // Here the dates are carried over from the older header, converted like the other texts.
        info.DateCreated = script(old.Header.created);
        info.DateModified = script(old.Header.modified);
        info.Memo = script(FromLegacyText(old.Header.comment));
        whole = writeCommentFile(folder, MakeCommentText(info)) && whole;
    }

    // Numbers are padded to the width of the record count: with 250 records, record 7 gets the
    // prefix 007. in front of its name.
    const int digits = int(QString::number(old.RecordCount()).size());
    for (int i = 1; i <= old.RecordCount(); ++i) {
        TChessGameInfo game;
        if (!old.ReadRecord(i, game))
            continue;
        TMoveManage record;
        record.KeepsUndo = false;
        record.NewRecord();
        QString origin;
        if (!LegacyToRecord(game, record, &origin)) {
            whole = false;
            continue;
        }
        QString where = folder;
        // The origin reported by LegacyToRecord becomes a subfolder when it makes a valid name;
        // otherwise the record goes into the library's own folder.
        if (const QString sub = ValidFileName(origin); !sub.isEmpty())
            where += u'/' + sub;
        QString file = numbered ? QStringLiteral("%1. ").arg(i, digits, 10, QLatin1Char('0')) : QString();
        file += ValidFileName(record.header.name) + QStringLiteral(".dvr");
        const QByteArray dvr = TXQDVRFile().SaveToBytes(record.header, record.rootmovenode());
        whole = writeRecordFile(where, file, dvr) && whole;
    }
    // False when any comment file, record conversion or record file write failed.
    return whole;
}

} // namespace dv
