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
template <class Visit>
bool WalkDvrRecord(QByteArrayView data, TXQDataHeader& header, Visit visit)
{
    TByteReader reader(data);
    QByteArrayView preamble, block;
    std::int32_t version = 0;
    if (!reader.readBytes(DvrPreambleSize, preamble) || CheckDvrPreamble(preamble, version) != xrOK)
        return false;
    InitHeader(header);
    if (!reader.readBytes(DvrHeaderBlockSize(version), block) || !DecodeDvrHeaderBlock(block, version, header))
        return false;
    return WalkDvrTree(reader, version, visit);
}

} // namespace dv
