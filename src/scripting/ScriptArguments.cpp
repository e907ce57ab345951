/*
 * Shared argument readers that turn a script value into something a body can safely index with.
 * They throw EScriptError instead of passing on an out-of-range value. Two helpers work together
 * to find which record manager owns a changed node: ReachableManagers lists the script's own
 * managers plus the session's record, and MarkModified flags whichever of them holds the node.
 */
#include "ScriptArguments.h"

#include "HandleTable.h"
#include "ScriptCall.h"
#include "ScriptEnvironment.h"
#include "TreeEdits.h"

#include "app/shell/RecordSession.h"

#include "core/Board.h"

namespace dv {

// Lowercasing lets words such as "Create" or "CREATE" match the lowercase literals the bodies
// compare against.
QString Word(const TScriptCall& call, int i) { return call.Text(i).toLower(); }

int CheckedPoint(const TScriptCall& call, int i)
{
    const int point = call.Integer(i);
    if (point < 0 || point >= BoardCells)
        throw EScriptError(QStringLiteral("argument %1: point %2 is outside the board (0 to 89)").arg(i).arg(point));
    return point;
}

TPiece CheckedPiece(const TScriptCall& call, int i)
{
    const int code = call.Integer(i);
    // code & 15 keeps the kind part. Any code of 48 or more, or any code whose kind part exceeds
    // pkPawn, is refused before pieceFromCode sees it.
    if (code < 0 || code >= 3 * 16 || (code & 15) > pkPawn)
        throw EScriptError(QStringLiteral("argument %1: %2 is no piece (colour 0 to 2 times 16, plus kind 0 to 7)")
                               .arg(i)
                               .arg(code));
    return pieceFromCode(code);
}

int CheckedIndex(const TScriptCall& call, int i, int count)
{
    const int index = call.Integer(i);
    // With count 0 every index fails, so the message changes wording instead of printing the range
    // "0 to -1".
    if (index < 0 || index >= count)
        throw EScriptError(count > 0 ? QStringLiteral("argument %1: index %2 is outside the list (0 to %3)")
                                           .arg(i)
                                           .arg(index)
                                           .arg(count - 1)
                                     : QStringLiteral("argument %1: index %2 is outside the list, which is empty")
                                           .arg(i)
                                           .arg(index));
    return index;
}

std::vector<TMoveManage*> ReachableManagers(TScriptCall& call)
{
    std::vector<TMoveManage*> managers = call.Handles().Managers();
    // The session's record is added last, so it is reachable even when the script has created no
    // managers of its own.
    managers.push_back(&call.Environment().Session().Record());
    return managers;
}

void MarkModified(TScriptCall& call, const TMoveNode& node)
{
    // If the node belongs to none of the reachable managers, nothing is marked.
    if (TMoveManage* owner = TreeOwner(node, ReachableManagers(call)))
        owner->SetModified(true);
}

} // namespace dv
