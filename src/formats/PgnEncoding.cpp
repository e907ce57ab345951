#include "PgnEncoding.h"

#include <QRegularExpression>

namespace dv {

namespace {

const char Utf8Bom[] = "\xEF\xBB\xBF";

bool startsWithCoordinateMove(const QByteArray& s)
{
    auto file = [](char c) { return c >= 'A' && c <= 'I'; };
    auto rank = [](char c) { return c >= '0' && c <= '9'; };
    return s.size() >= 5 && file(s[0]) && rank(s[1]) && s[2] == '-' && file(s[3]) && rank(s[4]);
}

} // namespace

QString WithoutPgnSections(const QString& text)
{
    static const QRegularExpression tags(QStringLiteral("\\[.*?\\]"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression comments(QStringLiteral("\\{.*?\\}"),
                                             QRegularExpression::DotMatchesEverythingOption);
    QString moves = text;
    moves.remove(tags);
    moves.remove(comments);
    return moves;
}

TChineseCodec DetectPgnLegacyCodec(const QByteArray& bytes)
{
    // Bytes taken as Latin-1, so that every byte stays one character.
    QByteArray moves = WithoutPgnSections(QString::fromLatin1(bytes)).toLatin1();
    moves.replace('\r', QByteArray()).replace('\n', QByteArray());
    qsizetype begin = 0, end = moves.size();
    while (begin < end && moves[begin] == ' ')
        ++begin;
    while (end > begin && moves[end - 1] == ' ')
        --end;
    moves = moves.sliced(begin, end - begin);
    if (moves.isEmpty() || startsWithCoordinateMove(moves))
        return TChineseCodec::GBK;

    // 进, 退 and 平 in GBK; a Big5 text has other codes for them.
    static const char pairs[3][2] = {{'\xBD', '\xF8'}, {'\xCD', '\xCB'}, {'\xC6', '\xBD'}};
    const QByteArray head = moves.left(20);
    for (const auto& pair : pairs) {
        const qsizetype at = head.indexOf(pair[0]);
        if (at >= 0 && at + 1 < head.size() && head[at + 1] == pair[1])
            return TChineseCodec::GBK;
    }
    return TChineseCodec::Big5;
}

QString DecodePgnBytes(const QByteArray& bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return DecodeChinese(bytes.sliced(3), TChineseCodec::UTF8);
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeChinese(bytes.sliced(2), TChineseCodec::UTF16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return DecodeChinese(bytes.sliced(2), TChineseCodec::UTF16BE);
    // Files written by today's tools are often UTF-8 without a mark; GBK or
    // Big5 Chinese text is never well-formed UTF-8 in practice.
    if (IsNonAsciiUtf8(bytes))
        return DecodeChinese(bytes, TChineseCodec::UTF8);
    return DecodeChinese(bytes, DetectPgnLegacyCodec(bytes));
}

QByteArray EncodePgnText(const QString& text, int saveCode)
{
    switch (saveCode) {
    case 2:
        return EncodeChinese(text, TChineseCodec::Big5);
    case 3:
        return QByteArray(Utf8Bom) + EncodeChinese(text, TChineseCodec::UTF8);
    default:
        return EncodeChinese(text, TChineseCodec::GBK);
    }
}

} // namespace dv
