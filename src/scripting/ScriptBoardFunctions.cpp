// Boards in the script API: a script's own boards and the boards of
// headers, criteria and record managers (the last are only read). Move names
// and text diagrams are in the interface language's script.

#include "HandleTable.h"
#include "ScriptApi.h"
#include "ScriptArguments.h"
#include "ScriptCall.h"
#include "ScriptEnvironment.h"

#include "core/MoveName.h"
#include "core/MoveNameParser.h"
#include "core/PieceSlots.h"
#include "core/Rules.h"
#include "core/TextDiagram.h"
#include "record/MoveManage.h"

namespace dv::api {

namespace {

// Operations that change the board.
bool writes(const QString& op)
{
    // BoardOp passes this answer to handles.Board as the write flag, so every operation that
    // changes a board must be listed here.
    return op == QLatin1String("clear") || op == QLatin1String("start") || op == QLatin1String("setpiece") ||
           op == QLatin1String("copy") || op == QLatin1String("move") || op == QLatin1String("movestring");
}

} // namespace

// Argument 1 is the board handle and argument 2 the operation word; with no word the call returns
// nothing. Each operation that reports changed = true ends by marking the board's owning manager
// modified.
void BoardOp(TScriptCall& call)
{
    if (!call.Has(2))
        return;
    const QString op = Word(call, 2);
    THandleTable& handles = call.Handles();
    if (op == QLatin1String("create")) {
        // The new board is cleared before the table takes ownership of it through Adopt.
        auto board = std::make_unique<TBoard>();
        clear(*board);
        return call.ReturnHandle(handles.Adopt(std::move(board)));
    }
    // Free needs only the handle and its expected kind, so it runs before any board is looked up.
    if (op == QLatin1String("free"))
        return handles.Free(call.Handle(1), THandleKind::Board, 1);

    // An unknown operation word still looks up the board, read-only, but then does nothing else.
    TBoard& board = handles.Board(call.Handle(1), 1, writes(op));
    const TLanguage language = call.Environment().Language();
    bool changed = false;
    if (op == QLatin1String("clear")) {
        clear(board);
        changed = true;
    } else if (op == QLatin1String("start")) {
        start(board);
        changed = true;
    } else if (op == QLatin1String("isstart")) {
        call.Return(isstart(board));
    } else if (op == QLatin1String("isempty")) {
        call.Return(isempty(board));
    } else if (op == QLatin1String("equal")) {
        // Without a second handle, equal answers false instead of comparing.
        call.Return(call.Has(3) && equal(board, handles.Board(call.Handle(3), 3, false)));
    } else if (op == QLatin1String("copy")) {
        if (call.Has(3)) {
            // The board of argument 3 is fetched read-only and copied into the board of argument
            // 1.
            copy(board, handles.Board(call.Handle(3), 3, false));
            changed = true;
        }
    } else if (op == QLatin1String("getpiece")) {
        // Points off the board read as empty.
        call.Return(call.Has(3) ? getpiece(board, call.Integer(3)) : 0);
    } else if (op == QLatin1String("setpiece")) {
        if (call.Has(4)) {
            const int point = call.Integer(3);
            const TPiece piece = CheckedPiece(call, 4);
            // Unlike canput and move, which throw on a bad point, setpiece skips an off-board
            // point without error. A bad piece code still throws, because CheckedPiece runs first.
            if (point >= 0 && point < BoardCells) { // others are ignored
                board.at(squareX(point), squareY(point)) = piece;
                changed = true;
            }
        }
    } else if (op == QLatin1String("canput")) {
        if (!call.Has(4))
            return call.Return(false);
        const int point = CheckedPoint(call, 3);
        call.Return(canput(board, CheckedPiece(call, 4), squareX(point), squareY(point)));
    } else if (op == QLatin1String("canmove")) {
        if (!call.Has(4))
            return call.Return(false);
        const int from = CheckedPoint(call, 3), to = CheckedPoint(call, 4);
        call.Return(canmove(board, squareX(from), squareY(from), squareX(to), squareY(to), true));
    } else if (op == QLatin1String("move")) {
        if (call.Has(4)) {
            const int from = CheckedPoint(call, 3), to = CheckedPoint(call, 4);
            dv::move(board, squareX(from), squareY(from), squareX(to), squareY(to));
            changed = true;
        }
    } else if (op == QLatin1String("getmovename")) {
        if (!call.Has(4))
            return call.Return(QString());
        const int from = CheckedPoint(call, 3), to = CheckedPoint(call, 4);
        if (isEmpty(board.at(squareX(from), squareY(from))))
            throw EScriptError(QStringLiteral("argument 3: point %1 is empty, so no move starts there").arg(from));
        call.Return(getmovename(board, squareX(from), squareY(from), squareX(to), squareY(to), language));
    } else if (op == QLatin1String("movestring")) {
        // Movestring returns two values: the from and to points of the parsed move, or -1 and -1.
        // The -1 pair comes when argument 4 is missing, the colour is neither pcRed nor pcBlack,
        // or the text does not parse. The reset in the failure branch discards anything
        // dv::movestring wrote before failing.
        int from = -1, to = -1;
        const int colour = call.Integer(4);
        if (call.Has(4) && (colour == pcRed || colour == pcBlack) &&
            dv::movestring(board, call.Text(3), TPieceColor(colour), from, to)) {
            changed = true;
        } else {
            from = to = -1;
        }
        call.Return(from);
        call.Return(to);
    } else if (op == QLatin1String("maketext")) {
        call.Return(maketext(board, language));
    } else if (op == QLatin1String("makeindex")) {
        // The cast to double selects the number overload of Return.
        call.Return(double(makeindex(board)));
    }
    // The manager that owns this board's handle, if there is one, is marked modified so that its
    // views refresh.
    if (changed)
        if (TMoveManage* owner = handles.OwningManager(call.Handle(1)))
            owner->SetModified(true);
}

} // namespace dv::api
