/*
 * Expands the brace-delimited field words of a header template into the header's values. A static
 * table pairs each plain text word with a header member. FillPlainHeaderFields adds the computed
 * words (ECCO code and opening, record type, result name, FEN) as callbacks. It then scans the
 * template once, left to right, and replaces the first matching word at each brace, so a value is
 * computed only when its word occurs.
 */
#include "PlainHeaderFields.h"

#include "core/Ecco.h"
#include "core/EccoClassifier.h"
#include "core/Fen.h"
#include "core/HeaderNames.h"

#include <functional>

namespace dv {

namespace {

using H = TXQDataHeader;
struct TTextWord {
    const char16_t* word;
    QString H::*field;
};
const TTextWord TextWords[] = {
    {u"{REDNAME}", &H::red},
    {u"{BLACKNAME}", &H::black},
    {u"{REDTEAM}", &H::redteam},
    {u"{BLACKTEAM}", &H::blackteam},
    {u"{REDTIME}", &H::redtime},
    {u"{BLACKTIME}", &H::blacktime},
    {u"{REDRATING}", &H::redrating},
    {u"{BLACKRATING}", &H::blackrating},
    {u"{TITLE}", &H::name},
    {u"{URL}", &H::url},
    {u"{FROM}", &H::from},
    {u"{CONTESTTYPE}", &H::contesttype},
    {u"{CONTEST}", &H::contest},
    {u"{ROUND}", &H::round},
    {u"{GROUP}", &H::group},
    {u"{TABLE}", &H::table},
    {u"{DATE}", &H::date},
    {u"{SITE}", &H::site},
    {u"{TIMERULE}", &H::timerule},
    {u"{REFEREE}", &H::referee},
    {u"{RECORDER}", &H::recorder},
    {u"{COMMENTATOR}", &H::commentator},
    {u"{COMMENTATORURL}", &H::commentatorurl},
    {u"{CREATOR}", &H::creator},
    {u"{CREATORURL}", &H::creatorurl},
    {u"{DATECREATED}", &H::datecreated},
    {u"{DATEMODIFIED}", &H::datemodified},
    {u"{RECORDKIND}", &H::recordkind},
    {u"{RESULTTYPE}", &H::resulttype},
};

} // namespace

QString FillPlainHeaderFields(const QString& head, const TXQDataHeader& header, int language)
{
    // Any language code other than traditional falls back to simplified, so an unknown code still
    // gets captions.
    const TLanguage lang = language == lgTraditional ? lgTraditional : lgSimplified;
    // Values go in as they are; a value that holds a word is not filled again.
    struct TWord {
        QString word;
        std::function<QString()> value;
    };
    std::vector<TWord> words;
    for (const TTextWord& w : TextWords)
        words.push_back({QString::fromUtf16(w.word), [&header, &w] { return header.*w.field; }});
    words.push_back({QStringLiteral("{ECCO}"), [&] { return EccoToText(header.ecco); }});
    words.push_back({QStringLiteral("{ECCOOPENING}"), [&] { return eccoClassifier()->EccoOpening(header.ecco); }});
    words.push_back({QStringLiteral("{RECORDTYPE}"), [&] { return RecordTypeName(header.recordtype, lang); }});
    words.push_back({QStringLiteral("{RESULTNAME}"), [&] {
                         const int result = header.recordresult;
                         // Results 0 to 4 show their captions; any other value shows the name of
                         // result 0.
                         return result >= 0 && result <= 4 ? RecordResultCaption(result, lang)
                                                           : RecordResultName(0, lang);
                     }});
    words.push_back({QStringLiteral("{FEN}"), [&] {
                         // Any color other than black is written as red to move.
                         const TPieceColor side = header.color == pcBlack ? pcBlack : pcRed;
                         return PositionToFEN(header.board, side, header.noeatstep, header.bout);
                     }});

    QString out;
    for (qsizetype at = 0; at < head.size();) {
        bool filled = false;
        if (head[at] == u'{') {
            for (const TWord& w : words) {
                // The comparison ignores letter case, so "{title}" matches too; among the words,
                // the first in vector order that matches wins.
                if (QStringView(head).sliced(at).startsWith(w.word, Qt::CaseInsensitive)) {
                    out += w.value();
                    at += w.word.size();
                    filled = true;
                    break;
                }
            }
        }
        // A brace that starts no known word, e.g. "{NOTE}", is copied as a single character, and
        // scanning goes on at the 'N'.
        if (!filled)
            out += head[at++];
    }
    return out;
}

} // namespace dv
