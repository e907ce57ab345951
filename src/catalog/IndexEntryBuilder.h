#pragma once

#include "RecordIndexEntry.h"

#include <QByteArrayView>

namespace dv {

// Makes the entry of one record from its header and its move tree given node
// by node in pre-order, so that a tree in memory and a tree still in its
// stored form give the same entry. Lines deeper than IndexMaxDepth and the
// subtree below a move with a square off the board are left out.
class TIndexEntryBuilder {
public:
    TIndexEntryBuilder() = default;
    TIndexEntryBuilder(const TXQDataHeader& header, std::int32_t library) { Start(header, library); }

    // Begins the next entry; a builder kept from record to record keeps the
    // room its buffers have grown to. `header` must outlive the entry's Take.
    void Start(const TXQDataHeader& header, std::int32_t library);

    // `depth` 0 is the root; `leaf` says that no node follows below this one.
    void Node(int depth, TNodeSquare from, TNodeSquare to, const QString& comment, bool leaf);
    // With `toInterfaceScript`, the texts' script forms are packed with them.
    TRecordIndexEntry Take(const TScriptConverter* toInterfaceScript = nullptr);

private:
    TRecordIndexEntry m_entry;
    QStringView m_title, m_red, m_black;
    QString m_text;
    std::vector<std::uint8_t> m_lines; // as the index file lists them
    std::vector<std::uint8_t> m_path; // from and to squares of the moves down to the current node
    int m_skipBelow = -1;             // nodes deeper than this lie in a subtree left out
};

// The entry of a record stored as a DVR stream (as libraries keep records),
// without building its move tree; false when the stream does not read as a
// record (the same records the library's record reader refuses). With
// `toInterfaceScript`, the texts' script forms too, as DeriveIndexTexts would
// give them.
bool MakeIndexEntryFromDvr(QByteArrayView dvr, std::int32_t library, TRecordIndexEntry& entry,
                           const TScriptConverter* toInterfaceScript = nullptr);

} // namespace dv
