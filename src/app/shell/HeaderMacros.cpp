#include "HeaderMacros.h"

#include "app/InterfaceLanguage.h"

#include "core/Ecco.h"
#include "core/EccoClassifier.h"
#include "core/Fen.h"
#include "core/HeaderNames.h"
#include "core/InternalError.h"

#include <functional>
#include <vector>

namespace dv {

namespace {

QString inParentheses(const QString& team)
{
    const QString trimmed = team.trimmed();
    return trimmed.isEmpty() ? QString() : u'(' + trimmed + u')';
}

QString pick(std::initializer_list<const char16_t*> names, int value, const char16_t* otherwise)
{
    if (value < 0 || value >= int(names.size()))
        return QString::fromUtf16(otherwise);
    return QString::fromUtf16(names.begin()[value]);
}

QString startFen(const TXQDataHeader& h)
{
    // A damaged board from a file shows an empty FEN rather than failing
    // the label or page it appears in.
    try {
        return PositionToFEN(h.board, static_cast<TPieceColor>(h.color), h.noeatstep, h.bout);
    } catch (const EInternalError&) {
        return {};
    }
}

struct TMacro {
    const char* name;
    std::function<QString(const TXQDataHeader&, TLanguage)> value;
};

const std::vector<TMacro>& macros()
{
    using H = const TXQDataHeader&;
    static const std::vector<TMacro> table = {
        {"{BR}", [](H, TLanguage) { return QStringLiteral("\r\n"); }},
        {"{REDNAME}", [](H h, TLanguage) { return h.red; }},
        {"{BLACKNAME}", [](H h, TLanguage) { return h.black; }},
        {"{REDTEAM}", [](H h, TLanguage) { return h.redteam; }},
        {"{BLACKTEAM}", [](H h, TLanguage) { return h.blackteam; }},
        {"{(REDTEAM)}", [](H h, TLanguage) { return inParentheses(h.redteam); }},
        {"{(BLACKTEAM)}", [](H h, TLanguage) { return inParentheses(h.blackteam); }},
        {"{REDTIME}", [](H h, TLanguage) { return h.redtime; }},
        {"{BLACKTIME}", [](H h, TLanguage) { return h.blacktime; }},
        {"{REDRATING}", [](H h, TLanguage) { return h.redrating; }},
        {"{BLACKRATING}", [](H h, TLanguage) { return h.blackrating; }},
        {"{TITLE}", [](H h, TLanguage) { return h.name; }},
        {"{URL}", [](H h, TLanguage) { return h.url; }},
        {"{FROM}", [](H h, TLanguage) { return h.from; }},
        {"{CONTESTTYPE}", [](H h, TLanguage) { return h.contesttype; }},
        {"{CONTEST}", [](H h, TLanguage) { return h.contest; }},
        {"{ROUND}", [](H h, TLanguage) { return h.round; }},
        {"{GROUP}", [](H h, TLanguage) { return h.group; }},
        {"{TABLE}", [](H h, TLanguage) { return h.table; }},
        {"{DATE}", [](H h, TLanguage) { return h.date; }},
        {"{SITE}", [](H h, TLanguage) { return h.site; }},
        {"{TIMERULE}", [](H h, TLanguage) { return h.timerule; }},
        {"{REFEREE}", [](H h, TLanguage) { return h.referee; }},
        {"{RECORDER}", [](H h, TLanguage) { return h.recorder; }},
        {"{COMMENTATOR}", [](H h, TLanguage) { return h.commentator; }},
        {"{COMMENTATORURL}", [](H h, TLanguage) { return h.commentatorurl; }},
        {"{CREATOR}", [](H h, TLanguage) { return h.creator; }},
        {"{CREATORURL}", [](H h, TLanguage) { return h.creatorurl; }},
        {"{DATECREATED}", [](H h, TLanguage) { return h.datecreated; }},
        {"{DATEMODIFIED}", [](H h, TLanguage) { return h.datemodified; }},
        {"{ECCO}", [](H h, TLanguage) { return EccoToText(h.ecco); }},
        {"{ECCOOPENING}",
         [](H h, TLanguage l) { return ToInterfaceScript(l, eccoClassifier()->EccoOpening(h.ecco)); }},
        {"{RECORDTYPE}", [](H h, TLanguage l) { return RecordTypeName(h.recordtype, l); }},
        {"{RECORDKIND}", [](H h, TLanguage) { return h.recordkind; }},
        {"{RESULT}",
         [](H h, TLanguage l) { return ToInterfaceScript(l, pick({u" ", u"胜", u"负", u"和"}, h.recordresult, u" ")); }},
        {"{RESULTNAME}",
         [](H h, TLanguage l) {
             return ToInterfaceScript(
                 l, pick({u"未知", u"红胜", u"黑胜", u"和局", u"多种结果"}, h.recordresult, u"未知"));
         }},
        {"{RESULTTYPE}", [](H h, TLanguage) { return h.resulttype; }},
        {"{COLOR}", [](H h, TLanguage l) { return ToInterfaceScript(l, pick({u"", u"红先", u"黑先"}, h.color, u"")); }},
        {"{BOUT}", [](H h, TLanguage) { return QString::number(h.bout); }},
        {"{FEN}", [](H h, TLanguage) { return startFen(h); }},
    };
    return table;
}

} // namespace

QString ExpandHeaderMacros(const QString& text, const TXQDataHeader& header, TLanguage language)
{
    QString result = text;
    for (const TMacro& macro : macros()) {
        const QString name = QLatin1String(macro.name);
        // Values are only worked out for macros the text holds.
        if (result.contains(name, Qt::CaseInsensitive))
            result.replace(name, macro.value(header, language), Qt::CaseInsensitive);
    }
    return result;
}

} // namespace dv
