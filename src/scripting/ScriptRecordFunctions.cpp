// Record managers in the script API: the record on the board and managers a
// script makes for itself. Moves go through the manager's own rules.

#include "HandleTable.h"
#include "ScriptApi.h"
#include "ScriptArguments.h"
#include "ScriptCall.h"
#include "ScriptEnvironment.h"

#include "record/MoveManage.h"

namespace dv::api {

void GetMoveManageData(TScriptCall& call)
{
    if (!call.Has(2))
        return;
    THandleTable& handles = call.Handles();
    TMoveManage& manager = handles.Manager(call.Handle(1), 1);
    const QString field = Word(call, 2);
    // Node fields answer handles from the handle table, not copies of the nodes.
    if (field == QLatin1String("rootmovenode"))
        call.ReturnHandle(handles.NodeHandle(manager.rootmovenode()));
    else if (field == QLatin1String("currmovenode"))
        call.ReturnHandle(handles.NodeHandle(manager.currmovenode()));
    else if (field == QLatin1String("board"))
        call.ReturnHandle(handles.ManagerBoard(call.Handle(1), 1));
    else if (field == QLatin1String("header"))
        call.ReturnHandle(handles.ManagerHeader(call.Handle(1), 1));
    else if (field == QLatin1String("count"))
        call.Return(manager.count());
    else if (field == QLatin1String("no"))
        call.Return(manager.no());
    else if (field == QLatin1String("currcolor"))
        call.Return(int(manager.currcolor()));
    else
        call.ReturnNil();
}

void SetMoveManageData(TScriptCall& call)
{
    if (!call.Has(3))
        return;
    THandleTable& handles = call.Handles();
    TMoveManage& manager = handles.Manager(call.Handle(1), 1);
    // Only "header" can be written; any other word returns before anything is marked.
    if (Word(call, 2) != QLatin1String("header"))
        return;
    // The header is copied out of the handle in argument 3 and then assigned, so later edits to
    // that handle do not reach the manager.
    const TXQDataHeader header = handles.Header(call.Handle(3), 3);
    manager.header = header;
    manager.SetModified(true);
}

void MoveManageOp(TScriptCall& call)
{
    if (!call.Has(2))
        return;
    const QString op = Word(call, 2);
    THandleTable& handles = call.Handles();
    // A script's manager takes the environment's language, keeps no undo and starts as a new
    // record before it goes to the handle table.
    if (op == QLatin1String("create")) {
        auto manager = std::make_unique<TMoveManage>();
        manager->language = call.Environment().Language();
        manager->KeepsUndo = false;
        manager->NewRecord();
        return call.ReturnHandle(handles.Adopt(std::move(manager)));
    }
    if (op == QLatin1String("free"))
        return handles.Free(call.Handle(1), THandleKind::Manager, 1);
    TMoveManage& manager = handles.Manager(call.Handle(1), 1);
    if (op == QLatin1String("move")) {
        // Too few arguments answer false, the same as a move the manager refuses.
        if (!call.Has(4))
            return call.Return(false);
        const int from = CheckedPoint(call, 3), to = CheckedPoint(call, 4);
        // Argument 5 is passed on as text to the manager's move, and its answer is returned.
        call.Return(manager.move(squareX(from), squareY(from), squareX(to), squareY(to), call.Text(5)));
    } else if (op == QLatin1String("movestring")) {
        if (!call.Has(3))
            return call.Return(false);
        call.Return(manager.movestring(call.Text(3), call.Text(4), false));
    } else if (op == QLatin1String("gohere")) {
        // "gohere" answers nothing; without argument 3 it does nothing.
        if (call.Has(3))
            manager.gohere(call.Integer(3));
    }
}

} // namespace dv::api
