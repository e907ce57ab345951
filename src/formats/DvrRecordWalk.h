#pragma once

#include "ByteReader.h"
#include "DvrHeaderBlock.h"
#include "DvrMoveTree.h"

#include "core/XQDataHeader.h"

#include <QByteArrayView>

namespace dv {

// Reads the header of a stored DVR record and passes through its move tree
// node by node (see WalkDvrTree), for readers that need no tree of their
// own. True exactly when TXQDVRFile::LoadFromBytes accepts the record.
// Without `guidText` the header's GUID is left empty (see DvrGuidBytes).
template <class Visit>
bool WalkDvrRecord(QByteArrayView data, TXQDataHeader& header, Visit visit, bool guidText = true)
{
    TByteReader reader(data);
    QByteArrayView preamble, block;
    std::int32_t version = 0;
    if (!reader.readBytes(DvrPreambleSize, preamble) || CheckDvrPreamble(preamble, version) != xrOK)
        return false;
    InitHeader(header);
    if (!reader.readBytes(DvrHeaderBlockSize(version), block) || !DecodeDvrHeaderBlock(block, version, header, guidText))
        return false;
    return WalkDvrTree(reader, version, visit);
}

} // namespace dv
