// Record headers in the script API, by the field words of the one header
// field table; "fen" reads and sets the start position as one text.

#include "HandleTable.h"
#include "ScriptApi.h"
#include "ScriptArguments.h"
#include "ScriptCall.h"
#include "ScriptEnvironment.h"

#include "app/shell/HeaderMacros.h"
#include "core/Fen.h"
#include "core/HeaderFields.h"
#include "record/MoveManage.h"

namespace dv::api {

namespace {

// Marks the record whose manager owns the handle in argument 1 as modified; a header with no
// owning manager, such as one a script made with "create", marks nothing.
void markModified(TScriptCall& call)
{
    if (TMoveManage* owner = call.Handles().OwningManager(call.Handle(1)))
        owner->SetModified(true);
}

} // namespace

void GetHeaderData(TScriptCall& call)
{
    // With fewer than two arguments the call answers nothing at all, not even nil.
    if (!call.Has(2))
        return;
    THandleTable& handles = call.Handles();
    const TXQDataHeader& header = handles.Header(call.Handle(1), 1);
    const THeaderField* field = FindHeaderField(Word(call, 2));
    // A field word the header field table does not know answers nil.
    if (!field)
        return call.ReturnNil();
    switch (field->kind) {
    case THeaderFieldKind::Text:
        // Text and number fields are read through the member pointers of the table entry, so a new
        // field needs only a new table entry.
        return call.Return(header.*field->text);
    case THeaderFieldKind::Number:
    case THeaderFieldKind::Ecco:
        return call.Return(header.*field->number);
    case THeaderFieldKind::Board:
        // The board answers as a handle from the handle table, not as a value.
        return call.ReturnHandle(handles.HeaderBoard(call.Handle(1), 1));
    case THeaderFieldKind::Fen:
        // "fen" is put together from the header's board, side, no-capture count and bout by
        // HeaderStartFen.
        return call.Return(HeaderStartFen(header));
    }
}

void SetHeaderData(TScriptCall& call)
{
    if (!call.Has(3))
        return;
    THandleTable& handles = call.Handles();
    TXQDataHeader& header = handles.Header(call.Handle(1), 1);
    const THeaderField* field = FindHeaderField(Word(call, 2));
    // An unknown field word sets nothing and leaves the record unmarked.
    if (!field)
        return;
    switch (field->kind) {
    case THeaderFieldKind::Text:
        header.*field->text = call.Text(3);
        break;
    case THeaderFieldKind::Number:
    case THeaderFieldKind::Ecco:
        header.*field->number = call.Integer(3);
        break;
    case THeaderFieldKind::Board:
        header.board = handles.Board(call.Handle(3), 3, false);
        break;
    case THeaderFieldKind::Fen: {
        // Read aside: a text that does not read leaves the position as it was.
        TBoard board = header.board;
        // The side starts as black only when the header says black; any other colour starts as
        // red.
        TPieceColor side = header.color == pcBlack ? pcBlack : pcRed;
        int noCapture = header.noeatstep, bout = header.bout;
        // On a text that does not read, the return comes before markModified, so neither the
        // header nor the modified flag changes.
        if (!FENToPosition(call.Text(3), board, side, noCapture, bout))
            return;
        header.board = board;
        header.color = side;
        header.noeatstep = noCapture;
        header.bout = bout;
        break;
    }
    }
    // Reached by every field that was written, whether or not its value actually differs.
    markModified(call);
}

void HeaderOp(TScriptCall& call)
{
    if (!call.Has(2))
        return;
    const QString op = Word(call, 2);
    THandleTable& handles = call.Handles();
    // The new header belongs to the handle table until the script frees it.
    if (op == QLatin1String("create"))
        return call.ReturnHandle(handles.Adopt(std::make_unique<TXQDataHeader>()));
    if (op == QLatin1String("free"))
        return handles.Free(call.Handle(1), THandleKind::Header, 1);
    // Every word other than "create" and "free" needs argument 1 to be a header.
    TXQDataHeader& header = handles.Header(call.Handle(1), 1);
    if (op == QLatin1String("clear")) {
        NewRecordHeader(header, call.Environment().Language());
        markModified(call);
    } else if (op == QLatin1String("newguid")) {
        newguid(header);
        markModified(call);
    } else if (op == QLatin1String("macroreplace")) {
        // "macroreplace" only reads the header, so it marks nothing; without argument 3 it answers
        // an empty text. An unknown word does nothing.
        call.Return(call.Has(3) ? ExpandHeaderMacros(call.Text(3), header, call.Environment().Language()) : QString());
    }
}

} // namespace dv::api
