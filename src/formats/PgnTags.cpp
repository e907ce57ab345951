/*
 * Backs the PGN tag helpers with two constant tables: the header-text tags paired with their
 * header fields, and the result strings indexed by record result, with index 0, "*", as the
 * fallback.
 */
#include "PgnTags.h"

namespace dv {

namespace {

using H = TXQDataHeader;

const TPgnTextTag TextTags[] = {
    {u"Event", &H::name}, {u"Round", &H::round},     {u"Date", &H::date},   {u"Site", &H::site},
    {u"Red", &H::red},    {u"RedTeam", &H::redteam}, {u"Black", &H::black}, {u"BlackTeam", &H::blackteam},
};

const char16_t* const ResultTexts[] = {u"*", u"1-0", u"0-1", u"1/2-1/2"};

} // namespace

const QString PgnGameName = QStringLiteral("Chinese Chess");

std::span<const TPgnTextTag, PgnTextTagCount> PgnTextTags() { return TextTags; }

QString PgnResultText(int recordresult)
{
    return QString::fromUtf16(recordresult >= 1 && recordresult <= 3 ? ResultTexts[recordresult] : ResultTexts[0]);
}

int PgnResultOf(QStringView text)
{
    // Index 0 is skipped, so "*" or any unknown text gives 0, which PgnResultText turns back into
    // "*".
    for (int result = 1; result <= 3; ++result)
        if (text == QStringView(ResultTexts[result]))
            return result;
    return 0;
}

bool IsPgnXiangqiGame(QStringView value)
{
    return value.trimmed().compare(PgnGameName, Qt::CaseInsensitive) == 0;
}

} // namespace dv
