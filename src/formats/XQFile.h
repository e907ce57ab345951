#pragma once

#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"

#include <QString>

class QIODevice;

namespace dv {

// The outcome of every load and save of a record file format; the numbers
// are stable.
enum TXQFileResult : int {
    xrOK = 0,
    xrFormatError = 1,    // not in the format, or damaged
    xrVersionTooNew = 2,  // a newer format version than this program reads
    xrVersionTooOld = 3,  // an older format version than this program reads
    xrDataReadError = 4,  // the data could not be read
    xrFileReadError = 5,  // the file is missing or cannot be opened for reading
    xrFileWriteError = 6, // the file cannot be created or written
    xrUnsupported = 7,    // the format does not offer the operation
    xrCancelled = 8,
    xrUnknown = 999,
};

// The message shown for a result code in the interface language (0
// simplified, 1 traditional, 2 English; English falls back to simplified
// where there is no English text).
QString GetXQFileErrorText(int code, int language);

// What a format is and can do; constant for each format class.
struct TXQFileTraits {
    const char16_t* mask;            // "*.dvr"
    const char16_t* description[3];  // simplified, traditional, English
    bool canRead;
    bool canWrite;
    bool canSaveStatus;      // stores `lastpos` and every node's `select`
    bool supportsVariations;
    bool supportsFullHeader;
};

// One record file format: a record header plus a move tree in and out of a
// file or a stream. Loads reset the header and the root's subtree before
// filling them; the caller (normally the record manager) owns the root and
// validates the moves afterwards. Operations a format does not offer answer
// xrUnsupported.
class TXQFile {
public:
    explicit TXQFile(const TXQFileTraits& traits) : m_traits(traits) {}
    virtual ~TXQFile();
    TXQFile(const TXQFile&) = delete;
    TXQFile& operator=(const TXQFile&) = delete;

    // Remembers the language for formats that write language-dependent text
    // and returns the description in it; any value but 1 and 2 gives the
    // simplified text.
    virtual QString GetFilterText(int language);
    virtual QString GetExtensionMask() const;
    virtual bool CanRead() const { return m_traits.canRead; }
    virtual bool CanWrite() const { return m_traits.canWrite; }
    virtual bool CanSaveStatus() const { return m_traits.canSaveStatus; }
    virtual bool SupportsVariations() const { return m_traits.supportsVariations; }
    virtual bool SupportsFullHeader() const { return m_traits.supportsFullHeader; }

    virtual TXQFileResult LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root);
    virtual TXQFileResult SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root);
    virtual TXQFileResult LoadFromStream(QIODevice& stream, TXQDataHeader& header, TMoveNode& root);
    virtual TXQFileResult SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root);

    // Files of some formats hold several games (a downloaded PGN collection);
    // LoadFromFile reads the first. The number of games in the file (0 when
    // it does not read), and game `index` of it, 0 being the first. Formats
    // of one record per file answer 1 and read game 0 as LoadFromFile does.
    virtual int GameCount(const QString& fileName);
    virtual TXQFileResult LoadGameFromFile(const QString& fileName, int index, TXQDataHeader& header,
                                           TMoveNode& root);

    int Language() const { return m_language; }

    // What the last load or save that failed could tell beyond its result
    // code, for the user (for example the characters a code page lacks);
    // empty when it has nothing to add or the last operation succeeded.
    QString LastErrorDetail() const { return m_lastErrorDetail; }

protected:
    void SetLastErrorDetail(const QString& detail) { m_lastErrorDetail = detail; }

private:
    const TXQFileTraits& m_traits;
    int m_language = 0;
    QString m_lastErrorDetail;
};

} // namespace dv
