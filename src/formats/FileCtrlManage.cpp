/*
 * Keeps one object per record format, with non-owning lists of the readable and the writable ones,
 * and builds the dialog filter texts from them. It picks a format by matching a file name's
 * extension against each format's mask. It loads and saves the record named by `m_state`: a plain
 * file goes through its format, and a library record goes through a store from
 * `LibraryStoreFactory`. Loading and saving a library record update `RecordIndex` and
 * `RecordCount`, so the next and previous checks in the header follow them.
 */
#include "FileCtrlManage.h"

#include "FolderFiles.h"

#include "FormatLanguage.h"
#include "RecordFormats.h"
#include "XQDVRFile.h"

#include <QBuffer>

namespace dv {

namespace {

const QString LineBreak = QStringLiteral("\r\n");
const QString LibraryMask = QStringLiteral("*.dvl");

// Only ASCII a–z are raised; every other character stays as it is, so masks and extensions compare
// by letters alone.
QString asciiUpper(QString text)
{
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - u'a' + u'A'));
    return text;
}

} // namespace

// Delegates to the list constructor, so both constructors split the formats the same way.
TFileCtrlManage::TFileCtrlManage(bool defaultIsDVF) : TFileCtrlManage(CreateRecordFormats(defaultIsDVF)) {}

// A format that both reads and writes goes into both lists, each list keeping the registry order.
// The lists point into `m_formats`, which this object owns for its whole life.
TFileCtrlManage::TFileCtrlManage(std::vector<std::unique_ptr<TXQFile>> formats) : m_formats(std::move(formats))
{
    for (const auto& format : m_formats) {
        if (format->CanRead())
            m_readable.push_back(format.get());
        if (format->CanWrite())
            m_writable.push_back(format.get());
    }
}

// --- dialog texts -------------------------------------------------------------

QString TFileCtrlManage::GetReadableMasks() const
{
    QStringList masks;
    for (const TXQFile* format : m_readable)
        masks << format->GetExtensionMask();
    // Each mask on its own line, for example "*.xqf\r\n*.pgn".
    return masks.join(LineBreak);
}

QString TFileCtrlManage::GetWritableDescriptions()
{
    QStringList descriptions;
    for (TXQFile* format : m_writable)
        descriptions << format->GetFilterText(Language);
    return descriptions.join(LineBreak);
}

// The result is one list of text|pattern pairs, all joined by '|': first the combined entry "All
// (m1;m2;*.dvl)|m1;m2;*.dvl", then one pair per readable format, then the library entry. The
// trailing '|' after each format's pair already separates it from the next entry.
QString TFileCtrlManage::GetOpenFilter()
{
    QString masks, entries;
    for (TXQFile* format : m_readable) {
        masks += format->GetExtensionMask() + u';';
        entries += format->GetFilterText(Language) + u'|' + format->GetExtensionMask() + u'|';
    }
    masks += LibraryMask;
    const QString all = TextForLanguage(Language, QStringLiteral("所有可打开的文件"),
                                        QStringLiteral("所有可開啟的檔案"), QStringLiteral("All Support Files"));
    const QString library = ConvertedForLanguage(Language, QStringLiteral("Dorvanta棋库")) +
                            TextForLanguage(Language, QStringLiteral("文件"), QStringLiteral("檔案"));
    return all + QStringLiteral(" (") + masks + QStringLiteral(")|") + masks + u'|' + entries + library +
           QStringLiteral("(*.dvl)|*.dvl");
}

// Pairs of filter text and mask, joined by '|', with no trailing separator; readable-only formats
// are left out.
QString TFileCtrlManage::GetSaveFilter()
{
    QStringList entries;
    for (TXQFile* format : m_writable)
        entries << format->GetFilterText(Language) + u'|' + format->GetExtensionMask();
    return entries.join(u'|');
}

// --- formats by name ------------------------------------------------------------

bool TFileCtrlManage::IsLibrary() const
{
    // The size check asks for at least one character before ".dvl"; a bare ".dvl" is not a
    // library.
    return m_state.FileName.size() >= 5 && m_state.FileName.endsWith(QStringLiteral(".dvl"), Qt::CaseInsensitive);
}

TXQFile* TFileCtrlManage::findFormatFor(const QString& name, bool forReading) const
{
    // A name without a dot has no extension and gets no format.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return nullptr;
    // The extension keeps its dot: "Game.Xqf" gives ".XQF", which is found inside a mask such as
    // "*.xqf" once both are raised.
    const QString extension = asciiUpper(name.mid(dot));
    for (TXQFile* format : list(forReading))
        if (asciiUpper(format->GetExtensionMask()).contains(extension))
            return format;
    return nullptr;
}

TXQFile* TFileCtrlManage::FindFormat(bool forReading) const { return findFormatFor(m_state.FileName, forReading); }

bool TFileCtrlManage::HasFormatFor(const QString& name, bool forReading) const
{
    return findFormatFor(name, forReading) != nullptr;
}

TXQFile* TFileCtrlManage::FormatAt(int index, bool readable) const
{
    const auto& formats = list(readable);
    // A negative index or one past the end gives null instead of indexing out of range.
    return index >= 0 && index < int(formats.size()) ? formats[size_t(index)] : nullptr;
}

int TFileCtrlManage::IndexOfFormat(const TXQFile* format, bool readable) const
{
    const auto& formats = list(readable);
    for (size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == format)
            return int(i);
    // The format is not in the chosen list.
    return -1;
}

void TFileCtrlManage::ListRecordFiles(const QString& folder, QStringList& list, bool fullPaths) const
{
    QStringList masks;
    for (const TXQFile* format : m_readable)
        masks << format->GetExtensionMask();
    // This starts empty, and every `base` ends in '/', so the first file found always carries its
    // folder.
    QString lastFolder;
    VisitFilesBelow(folder, masks, [&](const QString& base, const QString& name) {
        // Files come folder by folder, so a change of `base` marks the first file of the next
        // folder.
        list << (fullPaths || base != lastFolder ? base + name : name);
        lastFolder = base;
    });
}

// --- load and save --------------------------------------------------------------

bool TFileCtrlManage::LoadRecord(TXQDataHeader& header, TMoveNode& root, QString& message)
{
    message.clear();
    TXQFileResult result = xrUnknown;
    if (IsLibrary()) {
        if (!loadLibraryRecord(header, root, message, result))
            return false;
    } else {
        TXQFile* format = FindFormat(true);
        if (!format)
            return false;
        // A plain file always counts as one record at index 0, whatever the format reports.
        result = format->LoadFromFile(m_state.FileName, header, root);
        m_state.RecordCount = 1;
        m_state.RecordIndex = 0;
    }
    // A message already set by the library path is kept; otherwise the result code is turned into
    // a text.
    if (message.isEmpty() && result != xrOK)
        message = GetXQFileErrorText(result, Language);
    return result == xrOK;
}

bool TFileCtrlManage::loadLibraryRecord(TXQDataHeader& header, TMoveNode& root, QString& message,
                                        TXQFileResult& result)
{
    // This is the only library failure that returns false straight away. Every later failure
    // returns true with `message` set and `result` left as xrUnknown, so LoadRecord still returns
    // false but keeps that message.
    if (m_state.RecordIndex < 0) {
        message = ConvertedForLanguage(Language, QStringLiteral("棋谱索引号小于0."));
        return false;
    }
    std::unique_ptr<TLibraryRecordStore> store = LibraryStoreFactory ? LibraryStoreFactory() : nullptr;
    // When the store cannot be opened it is not closed, because there is nothing open to close.
    if (!store || !store->Open(m_state.FileName, true)) {
        message = m_state.FileName + ConvertedForLanguage(Language, QStringLiteral(" 读取错误."));
        return true;
    }
    // The count is refreshed on each load, so it follows records that were added since the last
    // look.
    m_state.RecordCount = store->RecordCount();
    if (m_state.RecordIndex < m_state.RecordCount) {
        // The record goes through an in-memory buffer: the store writes into it, and the seek back
        // to 0 lets the reader start at the first byte instead of the end.
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        if (!store->ReadRecordStream(m_state.RecordIndex, stream)) {
            message = m_state.FileName + ConvertedForLanguage(Language, QStringLiteral(" 数据流出错误,可能棋库已损坏."));
        } else {
            stream.seek(0);
            result = TXQDVRFile().LoadFromStream(stream, header, root);
        }
    } else {
        message = ConvertedForLanguage(Language, QStringLiteral("棋谱索引号大于等于棋库棋谱数量."));
    }
    // Reached on every path after a successful Open, so the store is closed whether the record was
    // read or not.
    store->Close();
    return true;
}

bool TFileCtrlManage::SaveRecord(const TXQDataHeader& header, const TMoveNode& root, const QString& oldGuid,
                                 bool& askOnSameTitle)
{
    if (IsLibrary())
        return saveLibraryRecord(header, root, oldGuid, askOnSameTitle);
    // With no writable format for the extension nothing is written and the save fails.
    TXQFile* format = FindFormat(false);
    return format && format->SaveToFile(m_state.FileName, header, root) == xrOK;
}

bool TFileCtrlManage::confirmSameTitle(TLibraryRecordStore& store, const TXQDataHeader& header,
                                       bool& askOnSameTitle)
{
    // Once cleared, the title check is skipped entirely.
    if (!askOnSameTitle)
        return true;
    const int count = store.RecordCount();
    for (int i = 0; i < count; ++i) {
        TXQDataHeader stored;
        // Records whose header cannot be read are skipped; titles are compared without regard to
        // case.
        if (!store.ReadRecordHeader(i, stored) || stored.name.compare(header.name, Qt::CaseInsensitive) != 0)
            continue;
        const QString question = ConvertedForLanguage(
            Language, QStringLiteral("在棋库中发现和当前棋谱标题相同棋谱, 是否继续?\r\n\r\n"
                                     "选\"是\"当前棋谱和相同标题的棋谱将共存于棋库中;\r\n选\"否\"放弃这次操作."));
        // Only the first record with the same title leads to the question. If `AskYesNo` is
        // missing, the save goes ahead as if the answer were Yes.
        if (AskYesNo && !AskYesNo(ConvertedForLanguage(Language, QStringLiteral("保存")), question)) {
            askOnSameTitle = false;
            return false;
        }
        return true;
    }
    return true;
}

bool TFileCtrlManage::saveLibraryRecord(const TXQDataHeader& header, const TMoveNode& root, const QString& oldGuid,
                                        bool& askOnSameTitle)
{
    std::unique_ptr<TLibraryRecordStore> store = LibraryStoreFactory ? LibraryStoreFactory() : nullptr;
    if (!store || !store->Open(m_state.FileName, false))
        return false;
    int target = -1;
    // Replacing a known record keeps its place and is never asked about. Only a new record (no old
    // GUID) gets the same-title question.
    if (!oldGuid.isEmpty()) {
        target = store->IndexOfGuid(oldGuid);
    } else if (!confirmSameTitle(*store, header, askOnSameTitle)) {
        store->Close();
        return false;
    }
    // An unknown old GUID, or none at all, falls back to the current index. When `RecordIndex` is
    // -1, target stays -1 and the new record is left where AddRecord put it.
    if (target == -1)
        target = m_state.RecordIndex;

    // The new version is stored before the old one goes, so that a failed
    // write leaves the library with the old version instead of neither.
    bool saved = store->AddRecord(header, root);
    // The old record is deleted only when the GUID changed; with the same GUID no delete is made
    // here.
    if (saved && !oldGuid.isEmpty() && oldGuid != header.guid) {
        const int old = store->IndexOfGuid(oldGuid);
        if (old >= 0)
            store->DeleteRecord(old, false);
    }
    // The position is found again by GUID, because the delete can shift the records after it. A
    // record that is not found counts as a failed save.
    const int index = saved ? store->IndexOfGuid(header.guid) : -1;
    saved = index >= 0;
    if (saved) {
        int position = index;
        // The move is an offset from the current position. For example, the old record at 3 is
        // deleted and the new one drops from 10 to 9, so 3 − 9 = −6 moves it back to 3. If the
        // move fails, the record stays at `index`.
        if (target >= 0 && target != index && store->MoveRecords({index}, target - index))
            position = target;
        m_state.RecordIndex = position;
        m_state.RecordCount = store->RecordCount();
    }
    store->Close();
    return saved;
}

} // namespace dv
