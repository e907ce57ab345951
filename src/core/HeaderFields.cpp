/*
 * Describes the record header fields in one constant table and turns a field into display text or
 * a label. Each entry holds a script name, a kind, a member pointer, a macro, a Chinese label and
 * an English label. Text and number fields read the header through their member pointers. The ECCO
 * field reads a number and formats it as a code. The board and FEN fields have no member and are
 * derived from the header's starting position.
 */
#include "HeaderFields.h"

#include "CoreServices.h"
#include "Ecco.h"
#include "Fen.h"
#include "HeaderNames.h"
#include "InternalError.h"

namespace dv {

namespace {

using H = TXQDataHeader;
using K = THeaderFieldKind;

// Text entries set only the text member pointer; the number pointer stays null and valueName is
// left at its default.
constexpr THeaderField text(const char* name, QString H::*member, const char16_t* macro, const char16_t* label,
                            const char16_t* english)
{
    return {name, K::Text, member, nullptr, macro, label, english};
}

// Number entries have no macro. valueName is an optional function from a value and a language to
// its name.
constexpr THeaderField number(const char* name, std::int32_t H::*member, const char16_t* label,
                              const char16_t* english, QString (*valueName)(int, TLanguage) = nullptr)
{
    return {name, K::Number, nullptr, member, nullptr, label, english, valueName};
}

// Lookup and HeaderFields() see the entries in this order. The ecco entry stores its member in the
// number slot. A null label falls back to the English one when a label is asked for.
constexpr THeaderField Fields[] = {
    text("guid", &H::guid, nullptr, nullptr, u"Record identity"),
    text("script", &H::script, nullptr, u"脚本文件", u"Script file"),
    text("name", &H::name, u"{TITLE}", u"棋局标题", u"Title"),
    text("url", &H::url, u"{URL}", u"归类路径", u"Classification path"),
    text("from", &H::from, u"{FROM}", u"来源", u"Source"),
    text("contesttype", &H::contesttype, u"{CONTESTTYPE}", u"赛事分类", u"Event category"),
    text("contest", &H::contest, u"{CONTEST}", u"赛事", u"Event"),
    text("round", &H::round, u"{ROUND}", u"轮次", u"Round"),
    text("group", &H::group, u"{GROUP}", u"组别", u"Group"),
    text("table", &H::table, u"{TABLE}", u"台次", u"Table"),
    text("date", &H::date, u"{DATE}", u"日期", u"Date"),
    text("site", &H::site, u"{SITE}", u"地点", u"Place"),
    text("timerule", &H::timerule, u"{TIMERULE}", u"时间规则", u"Time control"),
    text("red", &H::red, u"{REDNAME}", u"红方", u"Red player"),
    text("redteam", &H::redteam, u"{REDTEAM}", u"红所属队", u"Red's team"),
    text("redtime", &H::redtime, u"{REDTIME}", u"红方用时", u"Time used by Red"),
    text("redrating", &H::redrating, u"{REDRATING}", u"红等级分", u"Red's rating"),
    text("black", &H::black, u"{BLACKNAME}", u"黑方", u"Black player"),
    text("blackteam", &H::blackteam, u"{BLACKTEAM}", u"黑所属队", u"Black's team"),
    text("blacktime", &H::blacktime, u"{BLACKTIME}", u"黑方用时", u"Time used by Black"),
    text("blackrating", &H::blackrating, u"{BLACKRATING}", u"黑等级分", u"Black's rating"),
    text("referee", &H::referee, u"{REFEREE}", u"裁判员", u"Referee"),
    text("recorder", &H::recorder, u"{RECORDER}", u"记录员", u"Recorder"),
    text("commentator", &H::commentator, u"{COMMENTATOR}", u"解说者", u"Commentator"),
    text("commentatorurl", &H::commentatorurl, u"{COMMENTATORURL}", u"电子邮件", u"Commentator's e-mail"),
    text("creator", &H::creator, u"{CREATOR}", u"创建者", u"Creator"),
    text("creatorurl", &H::creatorurl, u"{CREATORURL}", u"电子邮件", u"Creator's e-mail"),
    text("datecreated", &H::datecreated, u"{DATECREATED}", nullptr, u"Created"),
    text("datemodified", &H::datemodified, u"{DATEMODIFIED}", nullptr, u"Modified"),
    {"ecco", K::Ecco, nullptr, &H::ecco, nullptr, nullptr, u"ECCO opening code"},
    number("recordtype", &H::recordtype, u"棋局类型", u"Record type", RecordTypeName),
    text("recordkind", &H::recordkind, u"{RECORDKIND}", u"棋局性质", u"Nature of the game"),
    number("recordresult", &H::recordresult, u"棋局结果", u"Result", RecordResultName),
    text("resulttype", &H::resulttype, u"{RESULTTYPE}", u"结束方式", u"How the game ended"),
    number("color", &H::color, u"先行", u"Side to move first", SideName),
    number("bout", &H::bout, u"起始回合", u"Starting move number"),
    number("lastpos", &H::lastpos, nullptr, u"Saved position"),
    {"board", K::Board, nullptr, nullptr, nullptr, u"起始盘面", u"Starting position"},
    number("noeatstep", &H::noeatstep, nullptr, u"Moves without capture"),
    {"fen", K::Fen, nullptr, nullptr, nullptr, nullptr, u"FEN"},
};

} // namespace

std::span<const THeaderField> HeaderFields() { return Fields; }

const THeaderField* FindHeaderField(QStringView scriptName)
{
    // This is a linear scan, comparing the script name against each entry's Latin-1 name.
    for (const THeaderField& field : Fields)
        if (scriptName == QLatin1StringView(field.scriptName))
            return &field;
    return nullptr;
}

QString HeaderStartFen(const TXQDataHeader& header)
{
    try {
        // Any side other than Black is written as Red. A corrupted board gives an empty text
        // instead of letting the internal error escape.
        return PositionToFEN(header.board, header.color == pcBlack ? pcBlack : pcRed, header.noeatstep, header.bout);
    } catch (const EInternalError&) {
        return {};
    }
}

QString HeaderFieldText(const TXQDataHeader& header, const THeaderField& field)
{
    switch (field.kind) {
    case K::Text:
        // Each kind uses only the member pointer it sets: text for Text, and number for both
        // Number and Ecco.
        return header.*field.text;
    case K::Number:
        return QString::number(header.*field.number);
    case K::Ecco:
        return EccoToText(header.*field.number);
    case K::Board:
        // The board field is the first space-separated section of the start FEN, such as the ranks
        // part of InitialFEN for the usual start.
        return HeaderStartFen(header).section(u' ', 0, 0);
    case K::Fen:
        return HeaderStartFen(header);
    }
    // This is reached only by a kind value outside the listed enumerators.
    return {};
}

QString HeaderFieldLabel(const THeaderField& field, TLanguage language)
{
    // English, or a field with no label, gets the English label. Any other language gets the
    // Chinese label converted by ToLanguageScript.
    if (language == lgEnglish || !field.label)
        return QString::fromUtf16(field.englishLabel);
    return ToLanguageScript(language, QString::fromUtf16(field.label));
}

} // namespace dv
