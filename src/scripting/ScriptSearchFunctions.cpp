// Search criteria in the script API, by the field words of the search page's
// controls.

#include "HandleTable.h"
#include "ScriptApi.h"
#include "ScriptArguments.h"
#include "ScriptCall.h"
#include "ScriptEnvironment.h"

#include "app/RegData.h"
#include "core/Ecco.h"

namespace dv::api {

namespace {

// The flag of "type1".."type4" or "result0".."result4"; null for any other word.
bool* flagOf(TDVASearchData& criteria, const QString& field)
{
    // The exact length keeps longer words out. For example, "type3" gives field[4] '3' and index
    // 2, "result0" gives index 0, and "type5" or "type10" give null.
    if (field.size() == 5 && field.startsWith(QLatin1String("type")) && field[4] >= u'1' && field[4] <= u'4')
        return &criteria.type[field[4].unicode() - u'1'];
    if (field.size() == 7 && field.startsWith(QLatin1String("result")) && field[6] >= u'0' && field[6] <= u'4')
        return &criteria.result[field[6].unicode() - u'0'];
    return nullptr;
}

// The flag words are tried first, then the named booleans; null means the word is not a boolean
// field.
bool* booleanOf(TDVASearchData& criteria, const QString& field)
{
    if (bool* flag = flagOf(criteria, field))
        return flag;
    if (field == QLatin1String("ignoreother"))
        return &criteria.ignoreother;
    if (field == QLatin1String("onlyinit"))
        return &criteria.onlyinit;
    if (field == QLatin1String("pieceonly"))
        return &criteria.pieceonly;
    if (field == QLatin1String("isregexpr"))
        return &criteria.isregexpr;
    if (field == QLatin1String("cumulative"))
        return &criteria.cumulative;
    return nullptr;
}

// The text fields by their word; null for any other word.
QString* textOf(TDVASearchData& criteria, const QString& field)
{
    if (field == QLatin1String("content"))
        return &criteria.content;
    if (field == QLatin1String("red"))
        return &criteria.red;
    if (field == QLatin1String("black"))
        return &criteria.black;
    if (field == QLatin1String("files"))
        return &criteria.files;
    return nullptr;
}

// The integer fields by their word; null for any other word.
std::int32_t* numberOf(TDVASearchData& criteria, const QString& field)
{
    if (field == QLatin1String("movecolor"))
        return &criteria.movecolor;
    if (field == QLatin1String("step"))
        return &criteria.step;
    return nullptr;
}

} // namespace

void GetSearchData(TScriptCall& call)
{
    if (!call.Has(2))
        return;
    THandleTable& handles = call.Handles();
    TDVASearchData& criteria = handles.Criteria(call.Handle(1), 1);
    const QString field = Word(call, 2);
    // Words are tried in a fixed order: board, ecco, booleans, texts, numbers; a word none of them
    // knows answers nil.
    if (field == QLatin1String("board"))
        call.ReturnHandle(handles.CriteriaBoard(call.Handle(1), 1));
    else if (field == QLatin1String("ecco"))
        call.Return(criteria.ecco ? EccoToText(criteria.ecco) : QString());
    else if (const bool* flag = booleanOf(criteria, field))
        call.Return(*flag);
    else if (const QString* text = textOf(criteria, field))
        call.Return(*text);
    else if (const std::int32_t* number = numberOf(criteria, field))
        call.Return(int(*number));
    else
        call.ReturnNil();
}

void SetSearchData(TScriptCall& call)
{
    // Unlike the getter, an unknown field word is ignored without an answer.
    if (!call.Has(3))
        return;
    THandleTable& handles = call.Handles();
    TDVASearchData& criteria = handles.Criteria(call.Handle(1), 1);
    const QString field = Word(call, 2);
    if (field == QLatin1String("board"))
        criteria.board = handles.Board(call.Handle(3), 3, false);
    else if (field == QLatin1String("ecco"))
        criteria.ecco = TextToEcco(call.Text(3).left(3));
    else if (bool* flag = booleanOf(criteria, field))
        *flag = call.Boolean(3);
    else if (QString* text = textOf(criteria, field))
        *text = call.Text(3);
    else if (std::int32_t* number = numberOf(criteria, field))
        *number = call.Integer(3);
}

void SearchOp(TScriptCall& call)
{
    if (!call.Has(2))
        return;
    const QString op = Word(call, 2);
    THandleTable& handles = call.Handles();
    if (op == QLatin1String("create")) {
        auto criteria = std::make_unique<TDVASearchData>();
        // A new set of criteria takes its cumulative flag from the saved search setting; every
        // other field keeps its default.
        criteria->cumulative = call.Environment().Settings().Read(rkSearchCumulative);
        return call.ReturnHandle(handles.Adopt(std::move(criteria)));
    }
    // "clearresult" needs no criteria handle in argument 1.
    if (op == QLatin1String("clearresult"))
        return call.Environment().ClearSearchResult();
    if (op == QLatin1String("free"))
        return handles.Free(call.Handle(1), THandleKind::Criteria, 1);
    // The remaining words need argument 1 to be a set of criteria.
    TDVASearchData& criteria = handles.Criteria(call.Handle(1), 1);
    // Both page copies go through the environment's window functions, which raise a script error
    // when the program runs headless. An unknown word does nothing.
    if (op == QLatin1String("copyfromcurrent"))
        call.Environment().CopyFromSearchPage(criteria);
    else if (op == QLatin1String("settocurrent"))
        call.Environment().SetSearchPage(criteria);
}

} // namespace dv::api
