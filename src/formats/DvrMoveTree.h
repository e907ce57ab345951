#pragma once

#include "ByteReader.h"

#include "core/TreeMoveNode.h"

#include <QByteArray>

#include <cstdint>

namespace dv {

// The move tree part of a DVR stream: every node in pre-order as flags,
// selected child, from and to square, and its comment when it has one.

// Appends the tree in the current version's coding.
void WriteDvrTree(QByteArray& out, const TMoveNode& root);

// Rebuilds the tree below the emptied `root`, decoding squares as `version`
// stored them. Without `keepSelections` every `select` stays 0. False when
// the data ends inside a node; the nodes read completely stay in the tree.
bool ReadDvrTree(TByteReader& reader, TMoveNode& root, std::int32_t version, bool keepSelections);

} // namespace dv
