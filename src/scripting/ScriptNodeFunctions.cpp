// Move nodes in the script API: reading and writing their fields, making,
// freeing and pruning them. A node of a record's tree stays consistent with
// its manager (TreeEdits.h); a change marks that record modified.

#include "HandleTable.h"
#include "ScriptApi.h"
#include "ScriptArguments.h"
#include "ScriptCall.h"
#include "ScriptEnvironment.h"
#include "TreeEdits.h"

#include "app/shell/RecordSession.h"

namespace dv::api {

namespace {

// Move numbers scripts may write: enough for any record, far from overflow.
constexpr int MaxMoveNumber = 999999999;

// A square off the board answers -1 instead of a point.
int pointOf(TNodeSquare square) { return inRange(square.x, square.y) ? squareIndex(square.x, square.y) : -1; }

// The inverse of pointOf; the points it receives come from CheckedPoint, so they are on the board.
TNodeSquare squareOf(int point) { return {std::int8_t(squareX(point)), std::int8_t(squareY(point))}; }

} // namespace

// True only when argument 1 is given and is not the null handle.
void Assigned(TScriptCall& call) { call.Return(call.Has(1) && call.Handle(1) != nullptr); }

void MoveNodeOp(TScriptCall& call)
{
    if (!call.Has(2))
        return;
    const QString op = Word(call, 2);
    THandleTable& handles = call.Handles();
    // The new node is detached and owned by the handle table until freed or attached.
    if (op == QLatin1String("create"))
        return call.ReturnHandle(handles.Adopt(NewMoveNode()));
    if (op == QLatin1String("current"))
        return call.ReturnHandle(handles.NodeHandle(call.Environment().Session().Record().currmovenode()));
    if (op == QLatin1String("free"))
        return handles.Free(call.Handle(1), THandleKind::Node, 1);
    // Any other word does nothing.
    if (op != QLatin1String("delete") && op != QLatin1String("deleteall"))
        return;
    TMoveNode& node = handles.Node(call.Handle(1), 1);
    // Null when the node's tree belongs to no reachable manager; then nothing is marked modified.
    TMoveManage* owner = TreeOwner(node, ReachableManagers(call));
    if (op == QLatin1String("delete"))
        DeleteSelected(node, owner);
    else
        DeleteAll(node, owner);
    if (owner)
        owner->SetModified(true);
}

void GetMoveNodeData(TScriptCall& call)
{
    if (!call.Has(2))
        return;
    THandleTable& handles = call.Handles();
    TMoveNode& node = handles.Node(call.Handle(1), 1);
    const QString field = Word(call, 2);
    if (field == QLatin1String("no"))
        call.Return(node.no);
    else if (field == QLatin1String("from"))
        call.Return(pointOf(node.from));
    else if (field == QLatin1String("to"))
        call.Return(pointOf(node.to));
    else if (field == QLatin1String("current"))
        call.Return(pieceCode(node.current));
    else if (field == QLatin1String("captured"))
        call.Return(pieceCode(node.captured));
    else if (field == QLatin1String("name"))
        call.Return(GetNodeName(node));
    else if (field == QLatin1String("comment"))
        call.Return(node.comment);
    else if (field == QLatin1String("child"))
        call.ReturnHandle(handles.ChildList(call.Handle(1), 1));
    else if (field == QLatin1String("select"))
        call.Return(node.select);
    else if (field == QLatin1String("parent"))
        call.ReturnHandle(node.parent ? handles.NodeHandle(*node.parent) : nullptr);
    else if (field == QLatin1String("isroot"))
        call.Return(node.parent == nullptr);
    else if (field == QLatin1String("next"))
        call.ReturnHandle(node.select >= 0 && node.select < int(node.child.size())
                              ? handles.NodeHandle(*node.child[size_t(node.select)])
                              : nullptr);
    else
        call.ReturnNil();
}

void SetMoveNodeData(TScriptCall& call)
{
    if (!call.Has(3))
        return;
    THandleTable& handles = call.Handles();
    TMoveNode& node = handles.Node(call.Handle(1), 1);
    const QString field = Word(call, 2);
    if (field == QLatin1String("no")) {
        const int no = call.Integer(3);
        // Both ends are allowed; anything outside throws a script error naming the value.
        if (no < 0 || no > MaxMoveNumber)
            throw EScriptError(QStringLiteral("argument 3: move number %1 is outside 0 to %2").arg(no).arg(MaxMoveNumber));
        node.no = no;
    } else if (field == QLatin1String("from")) {
        // CheckedPoint validates the point before it is split into x and y.
        node.from = squareOf(CheckedPoint(call, 3));
    } else if (field == QLatin1String("to")) {
        node.to = squareOf(CheckedPoint(call, 3));
    } else if (field == QLatin1String("current")) {
        node.current = CheckedPiece(call, 3);
    } else if (field == QLatin1String("captured")) {
        node.captured = CheckedPiece(call, 3);
    } else if (field == QLatin1String("name")) {
        SetNodeName(node, call.Text(3));
    } else if (field == QLatin1String("comment")) {
        node.comment = call.Text(3);
    } else if (field == QLatin1String("select")) {
        // Select is not checked against the number of continuations; "next" then answers null.
        node.select = call.Integer(3);
    } else if (field == QLatin1String("parent")) {
        // The new parent takes the node as its last continuation; the same parent again changes
        // nothing and marks nothing.
        TMoveNode& parent = handles.Node(call.Handle(3), 3);
        if (node.parent == &parent)
            return;
        AttachDetached(handles, parent, int(parent.child.size()), node);
    } else {
        // Fields that are read-only here, such as "child", "isroot" and "next", return without
        // marking.
        return; // read-only or unknown
    }
    // Every written field marks the record that holds the node, if any.
    MarkModified(call, node);
}

} // namespace dv::api
