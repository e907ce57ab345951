#pragma once

// DVR records of chosen sizes for the library tests and their writer process.

#include "core/Guid.h"
#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"
#include "formats/XQDVRFile.h"

#include <QByteArray>
#include <QString>

namespace dvtest {

// Bytes of a DVR record with only a root: the preamble, the version-2 header
// block and one node record.
inline constexpr int BareRecordSize = 20 + 2194 + 4;

// A DVR record with a fresh GUID whose stored size is exactly `size` bytes
// (even, at least BareRecordSize + 6): the root's comment fills it up.
inline QByteArray recordOfSize(int size, const QString& title = QStringLiteral("t"),
                               const QString& guid = dv::NewGuidText(), char16_t fill = u'c')
{
    dv::TXQDataHeader header;
    dv::InitHeader(header);
    header.guid = guid;
    header.name = title;
    auto root = dv::NewRootNode();
    const int commentChars = (size - BareRecordSize - 4) / 2;
    if (commentChars > 0)
        root->comment = QString(commentChars, QChar(fill));
    return dv::TXQDVRFile().SaveToBytes(header, *root);
}

inline QByteArray smallRecord(const QString& title = QStringLiteral("t"), const QString& guid = dv::NewGuidText())
{
    return recordOfSize(3000, title, guid);
}

inline QString guidOf(const QByteArray& dvr)
{
    dv::TXQDataHeader header;
    auto root = dv::NewRootNode();
    return dv::TXQDVRFile().LoadFromBytes(dvr, header, *root) == dv::xrOK ? header.guid : QString();
}

} // namespace dvtest
