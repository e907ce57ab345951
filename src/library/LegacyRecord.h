#pragma once

#include "LegacyBlocks.h"

#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"

#include <QString>

namespace dv {

class TMoveManage;

// A record of the older library format turned into a record of ours and
// back. Fields the older block lacks travel behind a marker in its field 7
// (the extension block).

// Builds the record in `record` (header and tree, the opening code
// recomputed, no navigation state). Older records have no GUID: each gets a
// new one, so that it can be found, moved and deleted by it like any other.
// `origin` receives the extension block's library file name, empty when
// there is none. False, with the record left as it was, when a move lies off
// the board or the moves do not form a legal tree.
bool LegacyToRecord(const TChessGameInfo& game, TMoveManage& record, QString* origin = nullptr);

// The older form of a validated record: every move named in simplified
// Chinese in its position, `libraryFileName` stored in the extension block.
TChessGameInfo RecordToLegacy(const TXQDataHeader& header, const TMoveNode& root, const QString& libraryFileName);

// "||" stands for a line break in the older texts.
QString FromLegacyText(const QString& text);
QString ToLegacyText(const QString& text);

} // namespace dv
