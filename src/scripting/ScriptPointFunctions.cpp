// Points, pieces and ECCO codes of the script API. The arithmetic is that of
// the numbers scripts pass, done wide enough that no value overflows.

#include "ScriptApi.h"
#include "ScriptCall.h"

#include "core/Ecco.h"
#include "core/EccoClassifier.h"

namespace dv::api {

namespace {

// Pascal's mod and div: the remainder takes the dividend's sign.
double mod(long long a, long long b) { return double(a % b); }
double quotient(long long a, long long b) { return double(a / b); }

} // namespace

void XY2PT(TScriptCall& call)
{
    call.Return(call.Has(2) ? double(call.Integer(1)) + 9.0 * call.Integer(2) : -1.0);
}

void PT2X(TScriptCall& call) { call.Return(call.Has(1) ? mod(call.Integer(1), 9) : -1.0); }

void PT2Y(TScriptCall& call) { call.Return(call.Has(1) ? quotient(call.Integer(1), 9) : -1.0); }

void Piece2ID(TScriptCall& call)
{
    call.Return(call.Has(2) ? 16.0 * call.Integer(1) + call.Integer(2) : -1.0);
}

void PieceID2Color(TScriptCall& call)
{
    call.Return(call.Has(1) ? quotient(static_cast<long long>(mod(call.Integer(1), 256)), 16) : -1.0);
}

void PieceID2Piece(TScriptCall& call) { call.Return(call.Has(1) ? mod(call.Integer(1), 16) : -1.0); }

void ECCOStr(TScriptCall& call) { call.Return(call.Has(1) ? EccoToText(call.Integer(1) & 0xFFFFFF) : QString()); }

void ECCOOpening(TScriptCall& call)
{
    call.Return(call.Has(1) ? eccoClassifier()->EccoOpening(call.Integer(1)) : QString());
}

void ECCOVariation(TScriptCall& call)
{
    call.Return(call.Has(1) ? eccoClassifier()->EccoVariation(call.Integer(1)) : QString());
}

void ECCOIndex(TScriptCall& call) { call.Return(call.Has(1) ? eccoClassifier()->EccoIndex(call.Text(1)) : 0); }

void ECCOVersion(TScriptCall& call) { call.Return(eccoClassifier()->EccoVersion()); }

} // namespace dv::api
