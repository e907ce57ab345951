// Text functions of the script API. Byte counts are taken in the ANSI code
// page (GBK), so that they never depend on the locale.

#include "ScriptApi.h"
#include "ScriptCall.h"
#include "ScriptEnvironment.h"

#include "app/InterfaceLanguage.h"
#include "core/AnsiText.h"

#include <QRegularExpression>

namespace dv::api {

namespace {

// Every code unit up to and including the space is blank, so tab and NUL are trimmed while a
// no-break space is not.
bool isBlank(QChar c) { return c.unicode() <= u' '; }

// Cuts blanks from the chosen ends; an all-blank text gives empty text whichever end is trimmed.
QString trimmed(const QString& s, bool left, bool right)
{
    qsizetype begin = 0, end = s.size();
    while (left && begin < end && isBlank(s[begin]))
        ++begin;
    while (right && end > begin && isBlank(s[end - 1]))
        --end;
    return s.mid(begin, end - begin);
}

// Keeps only the sign: -1, 0 or 1.
int sign(int value) { return (value > 0) - (value < 0); }

// Bytes cut out of a GBK text: a lead byte whose second byte was cut off
// becomes the replacement character (the decoder would drop it silently).
QString fromCutAnsi(const QByteArray& bytes)
{
    // Bytes below 0x81 and 0xFF stand alone; any other byte leads a two-byte pair, which is
    // skipped whole, so only a lead byte in last place is found cut.
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x81 || b == 0xFF)
            ++i;
        else if (i + 1 < bytes.size())
            i += 2;
        else
            return FromAnsi(bytes.left(i)) + QChar(QChar::ReplacementCharacter);
    }
    return FromAnsi(bytes);
}

} // namespace

// Counts UTF-16 code units of the text, not GBK bytes.
void Length(TScriptCall& call) { call.Return(call.Has(1) ? int(call.Text(1).size()) : 0); }

void Trim(TScriptCall& call) { call.Return(call.Has(1) ? trimmed(call.Text(1), true, true) : QString()); }

void TrimLeft(TScriptCall& call) { call.Return(call.Has(1) ? trimmed(call.Text(1), true, false) : QString()); }

void TrimRight(TScriptCall& call) { call.Return(call.Has(1) ? trimmed(call.Text(1), false, true) : QString()); }

// Counts GBK bytes: two Chinese characters take four bytes, so a count of 3 keeps the first
// character followed by the replacement character.
void LeftStr(TScriptCall& call)
{
    if (!call.Has(2))
        return call.Return(QString());
    const QByteArray bytes = ToAnsi(call.Text(1));
    const int n = call.Integer(2);
    call.Return(n <= 0 ? QString() : fromCutAnsi(bytes.left(n)));
}

// A count beyond the byte length gives the whole text.
void RightStr(TScriptCall& call)
{
    if (!call.Has(2))
        return call.Return(QString());
    const QByteArray bytes = ToAnsi(call.Text(1));
    const int n = call.Integer(2);
    call.Return(n <= 0 ? QString() : fromCutAnsi(bytes.right(n)));
}

// start is 1-based and raised to at least 1, e.g. start 0 and count 2 on "abcdef" give "ab"; a
// start past the end gives empty text.
void MidStr(TScriptCall& call)
{
    if (!call.Has(3))
        return call.Return(QString());
    const QByteArray bytes = ToAnsi(call.Text(1));
    const qsizetype start = std::max(1, call.Integer(2));
    const int count = call.Integer(3);
    if (count <= 0 || start > bytes.size())
        return call.Return(QString());
    call.Return(fromCutAnsi(bytes.mid(start - 1, count)));
}

// Works on UTF-16 units, 1-based, and clips the count to what is left: index 5, count 10 on
// "abcdef" remove "ef" and give "abcd".
void Delete(TScriptCall& call)
{
    if (!call.Has(3))
        return call.Return(QString());
    QString s = call.Text(1);
    const int index = call.Integer(2);
    const int count = call.Integer(3);
    if (index >= 1 && index <= s.size() && count > 0)
        s.remove(index - 1, std::min<qsizetype>(count, s.size() - index + 1));
    call.Return(s);
}

void UpperCase(TScriptCall& call) { call.Return(call.Has(1) ? call.Text(1).toUpper() : QString()); }

void LowerCase(TScriptCall& call) { call.Return(call.Has(1) ? call.Text(1).toLower() : QString()); }

void Pos(TScriptCall& call)
{
    if (!call.Has(2))
        return call.Return(false);
    const QString sub = call.Text(1);
    // 1-based position of the first text inside the second; not found gives indexOf's -1 plus 1,
    // which is 0.
    call.Return(sub.isEmpty() ? 0 : int(call.Text(2).indexOf(sub) + 1));
}

// The dot also matches line breaks and the match is unanchored, so any substring may match; an
// invalid pattern becomes a script error with Qt's message and offset.
void ExecRegExpr(TScriptCall& call)
{
    if (!call.Has(2))
        return call.Return(false);
    const QRegularExpression expression(call.Text(1), QRegularExpression::DotMatchesEverythingOption);
    if (!expression.isValid())
        throw EScriptError(QStringLiteral("the regular expression does not read: %1 at offset %2")
                               .arg(expression.errorString())
                               .arg(expression.patternErrorOffset()));
    call.Return(expression.match(call.Text(2)).hasMatch());
}

void CompareStr(TScriptCall& call)
{
    // Locale-aware comparison reduced to its sign; fewer than two arguments give 0.
    call.Return(call.Has(2) ? sign(QString::localeAwareCompare(call.Text(1), call.Text(2))) : 0);
}

void CompareText(TScriptCall& call)
{
    // Both texts are case-folded first, so the comparison ignores case.
    call.Return(call.Has(2) ? sign(QString::localeAwareCompare(call.Text(1).toCaseFolded(), call.Text(2).toCaseFolded()))
                            : 0);
}

// All five arguments are needed; a true fifth argument ignores case. An empty search text leaves
// the text unchanged, and with the fourth false only the first match is replaced.
void StringReplace(TScriptCall& call)
{
    if (!call.Has(5))
        return call.Return(QString());
    QString s = call.Text(1);
    const QString old = call.Text(2);
    const QString replacement = call.Text(3);
    const bool all = call.Boolean(4);
    const Qt::CaseSensitivity cs = call.Boolean(5) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (old.isEmpty())
        return call.Return(s);
    if (all) {
        s.replace(old, replacement, cs);
    } else if (const qsizetype at = s.indexOf(old, 0, cs); at >= 0) {
        s.replace(at, old.size(), replacement);
    }
    call.Return(s);
}

void SmartSC2TC(TScriptCall& call)
{
    if (!call.Has(1))
        return call.Return(QString());
    const QString s = call.Text(1);
    // Converts only when the interface language is traditional; otherwise the text comes back as
    // given.
    call.Return(call.Environment().Language() == lgTraditional ? ToInterfaceScript(lgTraditional, s) : s);
}

} // namespace dv::api
