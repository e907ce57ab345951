#pragma once

#include "LibraryRecordStore.h"
#include "XQFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace dv {

// Which record the registry loads and saves: a record file, or one record of
// a library.
struct TFileCtrlState {
    QString FileName;            // a record file or a library
    int RecordIndex = 0;         // the current record of a library; -1 saves as a new record
    int RecordCount = 0;         // records in the current file: 1 for a record file
    bool SearchBrowsing = false; // next/previous walk the search results, not the library

    friend bool operator==(const TFileCtrlState&, const TFileCtrlState&) = default;
};

// The format registry: one object of every record file format, the filters
// of the open and save dialogs, the choice of a format by a file name's
// extension, and loading and saving of the current record, which is a
// record file or one record of a library (".dvl"). Used from one thread;
// every user creates its own.
class TFileCtrlManage {
public:
    // The formats of CreateRecordFormats; `defaultIsDVF` is the setting of
    // that name, read by the creator once.
    explicit TFileCtrlManage(bool defaultIsDVF = false);
    // Exactly these formats, in this order.
    explicit TFileCtrlManage(std::vector<std::unique_ptr<TXQFile>> formats);
    TFileCtrlManage(const TFileCtrlManage&) = delete;
    TFileCtrlManage& operator=(const TFileCtrlManage&) = delete;

    int Language = 0; // interface language of filter texts and messages (0, 1, 2)

    // The current file and record. Loading and saving a library record
    // update the index and the count.
    const TFileCtrlState& State() const { return m_state; }
    void SetState(const TFileCtrlState& state) { m_state = state; }
    const QString& FileName() const { return m_state.FileName; }
    int RecordIndex() const { return m_state.RecordIndex; }
    int RecordCount() const { return m_state.RecordCount; }
    bool SearchBrowsing() const { return m_state.SearchBrowsing; }
    void SetFileName(const QString& name) { m_state.FileName = name; }
    void SetRecordIndex(int index) { m_state.RecordIndex = index; }
    void SetSearchBrowsing(bool browsing) { m_state.SearchBrowsing = browsing; }

    // Opens libraries; the library layer installs it. Without it a library
    // cannot be opened, and loading reports it as unreadable.
    std::function<std::unique_ptr<TLibraryRecordStore>()> LibraryStoreFactory;
    // Asks a question with Yes and No (caption, text); without it the answer
    // is Yes.
    std::function<bool(const QString& caption, const QString& text)> AskYesNo;

    const std::vector<std::unique_ptr<TXQFile>>& Formats() const { return m_formats; }

    // The readable formats' masks, one per line (CR LF between lines).
    QString GetReadableMasks() const;
    // The writable formats' descriptions in `Language`, one per line.
    QString GetWritableDescriptions();
    QString GetOpenFilter();
    QString GetSaveFilter();

    bool IsLibrary() const;
    // The first format in order with the capability whose mask holds the
    // extension of `FileName`; null when there is none, always for a library.
    TXQFile* FindFormat(bool forReading) const;
    bool HasFormatFor(const QString& name, bool forReading) const;
    // The format FindFormat would give for another file name; FileName stays.
    TXQFile* FormatFor(const QString& name, bool forReading) const { return findFormatFor(name, forReading); }
    // The index-th readable (or writable) format; null out of range.
    TXQFile* FormatAt(int index, bool readable) const;
    int IndexOfFormat(const TXQFile* format, bool readable) const;

    // Appends every readable record file below the folder, recursively.
    // Without full paths the first file of each folder carries the folder
    // and the later ones of the same folder are bare names.
    void ListRecordFiles(const QString& folder, QStringList& list, bool fullPaths) const;

    bool CanOpenNext() const { return IsLibrary() && m_state.RecordIndex < m_state.RecordCount - 1; }
    bool CanOpenPrevious() const { return IsLibrary() && m_state.RecordIndex > 0; }

    // Loads the current record; on failure `message` holds the text to
    // show, empty when no format reads the file.
    bool LoadRecord(TXQDataHeader& header, TMoveNode& root, QString& message);
    // Saves into the current file, or into the library in place of the
    // record with `oldGuid` (at `RecordIndex` when there is none). The
    // same-title question is asked while `askOnSameTitle` is set; declining
    // clears it and saves nothing.
    bool SaveRecord(const TXQDataHeader& header, const TMoveNode& root, const QString& oldGuid,
                    bool& askOnSameTitle);

private:
    TXQFile* findFormatFor(const QString& name, bool forReading) const;
    const std::vector<TXQFile*>& list(bool readable) const { return readable ? m_readable : m_writable; }
    bool loadLibraryRecord(TXQDataHeader& header, TMoveNode& root, QString& message, TXQFileResult& result);
    bool saveLibraryRecord(const TXQDataHeader& header, const TMoveNode& root, const QString& oldGuid,
                           bool& askOnSameTitle);
    // False when the user declined to save beside a record of the same title.
    bool confirmSameTitle(TLibraryRecordStore& store, const TXQDataHeader& header, bool& askOnSameTitle);

    TFileCtrlState m_state;
    std::vector<std::unique_ptr<TXQFile>> m_formats;
    std::vector<TXQFile*> m_readable;
    std::vector<TXQFile*> m_writable;
};

} // namespace dv
