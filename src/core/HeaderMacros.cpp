/*
 * Builds the list of header macros once, in a fixed replacement order, and expands them in texts.
 * Each macro is bound either to a header field, whose value is inserted through HeaderFieldText,
 * or to a DerivedMacros function that formats a value and may pass it through the script
 * conversion. orderedMacros pairs each word of ReplacementOrder with its field or derived entry,
 * and checks that both tables agree. HeaderMacros keeps that list in a function-local static.
 * ExpandHeaderMacros walks the list in order, so a value that holds a macro later in the order is
 * expanded as well.
 */
#include "HeaderMacros.h"

#include "Ecco.h"
#include "EccoClassifier.h"
#include "HeaderFields.h"
#include "HeaderNames.h"
#include "InternalError.h"

#include <algorithm>
#include <vector>

namespace dv {

namespace {

using H = TXQDataHeader;
using C = TScriptConversion;

// Surrounding blanks are dropped, and an empty or blank team gives an empty text rather than "()";
// " A " gives "(A)".
QString inParentheses(const QString& team)
{
    const QString trimmed = team.trimmed();
    return trimmed.isEmpty() ? QString() : u'(' + trimmed + u')';
}

// Uses value as an index into names, and falls back to otherwise for a negative or too large
// value: with four names, 3 picks the last entry and 4 or -1 picks the fallback.
QString pick(std::initializer_list<const char16_t*> names, int value, const char16_t* otherwise)
{
    return QString::fromUtf16(value >= 0 && value < int(names.size()) ? names.begin()[value] : otherwise);
}

// A formatted macro: its braced word and the function that makes its value from the header and the
// script conversion.
struct TDerivedMacro {
    const char16_t* word;
    QString (*value)(const H&, const C&);
};

// The macros whose value is more than a member as it is.
const TDerivedMacro DerivedMacros[] = {
    {u"{BR}", [](const H&, const C&) { return QStringLiteral("\r\n"); }},
    {u"{(REDTEAM)}", [](const H& h, const C&) { return inParentheses(h.redteam); }},
    {u"{(BLACKTEAM)}", [](const H& h, const C&) { return inParentheses(h.blackteam); }},
    {u"{ECCO}", [](const H& h, const C&) { return EccoToText(h.ecco); }},
    {u"{ECCOOPENING}", [](const H& h, const C& s) { return s(eccoClassifier()->EccoOpening(h.ecco)); }},
    {u"{RECORDTYPE}", [](const H& h, const C& s) { return s(RecordTypeName(h.recordtype, lgSimplified)); }},
    {u"{RESULT}", [](const H& h, const C& s) { return s(pick({u" ", u"胜", u"负", u"和"}, h.recordresult, u" ")); }},
    {u"{RESULTNAME}",
     [](const H& h, const C& s) {
         // The header editor's captions ("多种结果"), and "未知" for values it does not offer.
         const QString caption = RecordResultCaption(h.recordresult, lgSimplified);
         // For a result the editor does not offer, the caption is empty and the name of result 0
         // is shown instead.
         return s(caption.isEmpty() ? RecordResultName(0, lgSimplified) : caption);
     }},
    {u"{COLOR}", [](const H& h, const C& s) { return s(pick({u"", u"红先", u"黑先"}, h.color, u"")); }},
    {u"{BOUT}", [](const H& h, const C&) { return QString::number(h.bout); }},
    {u"{FEN}", [](const H& h, const C&) { return HeaderStartFen(h); }},
};

// The order of replacement: a value put in by a macro is expanded by the
// macros after it, so templates and stored labels depend on this order.
const char16_t* const ReplacementOrder[] = {
    u"{BR}",          u"{REDNAME}",     u"{BLACKNAME}",    u"{REDTEAM}",      u"{BLACKTEAM}",
    u"{(REDTEAM)}",   u"{(BLACKTEAM)}", u"{REDTIME}",      u"{BLACKTIME}",    u"{REDRATING}",
    u"{BLACKRATING}", u"{TITLE}",       u"{URL}",          u"{FROM}",         u"{CONTESTTYPE}",
    u"{CONTEST}",     u"{ROUND}",       u"{GROUP}",        u"{TABLE}",        u"{DATE}",
    u"{SITE}",        u"{TIMERULE}",    u"{REFEREE}",      u"{RECORDER}",     u"{COMMENTATOR}",
    u"{COMMENTATORURL}", u"{CREATOR}",  u"{CREATORURL}",   u"{DATECREATED}",  u"{DATEMODIFIED}",
    u"{ECCO}",        u"{ECCOOPENING}", u"{RECORDTYPE}",   u"{RECORDKIND}",   u"{RESULT}",
    u"{RESULTNAME}",  u"{RESULTTYPE}",  u"{COLOR}",        u"{BOUT}",         u"{FEN}",
};

// Both lookups scan every entry, so a word that matches two fields keeps the last match. The
// assertion then requires exactly one source per word: a word found in neither table, or in both,
// throws EInternalError.
std::vector<THeaderMacro> orderedMacros()
{
    std::vector<THeaderMacro> macros;
    for (const char16_t* word : ReplacementOrder) {
        THeaderMacro macro{QString::fromUtf16(word)};
        for (const THeaderField& field : HeaderFields())
            if (field.macro && macro.word == QStringView(field.macro))
                macro.field = &field;
        for (const TDerivedMacro& derived : DerivedMacros)
            if (macro.word == QStringView(derived.word))
                macro.derived = derived.value;
        DV_ASSERT((macro.field != nullptr) != (macro.derived != nullptr));
        macros.push_back(std::move(macro));
    }
    // Every field's macro has its place in the order.
    DV_ASSERT(std::ranges::all_of(HeaderFields(), [&](const THeaderField& field) {
        return !field.macro ||
               std::ranges::any_of(macros, [&](const THeaderMacro& m) { return m.word == QStringView(field.macro); });
    }));
    return macros;
}

} // namespace

std::span<const THeaderMacro> HeaderMacros()
{
    // The list is built on the first call and then shared by every later call; the span points
    // into this static vector.
    static const std::vector<THeaderMacro> macros = orderedMacros();
    return macros;
}

QString ExpandHeaderMacros(const QString& text, const TXQDataHeader& header, const TScriptConversion& toScript)
{
    // An empty std::function cannot be called, so names pass through this identity function when
    // no conversion is given.
    static const TScriptConversion unchanged = [](const QString& t) { return t; };
    const TScriptConversion& convert = toScript ? toScript : unchanged;
    QString result = text;
    for (const THeaderMacro& macro : HeaderMacros()) {
        // Values are only worked out for macros the text holds.
        if (!result.contains(macro.word, Qt::CaseInsensitive))
            continue;
        // Field macros never go through the conversion; only the derived functions receive it.
        const QString value = macro.field ? HeaderFieldText(header, *macro.field) : macro.derived(header, convert);
        // Every occurrence is replaced in any letter case, so "{redname}" and "{RedName}" both
        // match. A red name that holds "{TITLE}" is expanded again later, but one that holds
        // "{BR}" stays as it is, because {BR} was already replaced.
        result.replace(macro.word, value, Qt::CaseInsensitive);
    }
    return result;
}

} // namespace dv
