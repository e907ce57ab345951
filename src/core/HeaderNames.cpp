/*
 * Maps the header's enumerated numbers (record type, result, side) to display names through fixed
 * tables of simplified Chinese text. For lgTraditional the text is converted through the core
 * services. Each public function is a single table lookup with its own fallback for a value
 * outside the table or at a null entry.
 */
#include "HeaderNames.h"

#include "CoreServices.h"

namespace dv {

namespace {

// Only lgTraditional is converted; every other language, English included, gets the simplified
// text.
QString inScript(const char16_t* text, TLanguage language)
{
    const QString simplified = QString::fromUtf16(text);
    return language == lgTraditional ? coreServices().toTraditional(simplified) : simplified;
}

// N is deduced from the array, so the bounds check follows each table's size. A null entry takes
// the fallback as well, so recordtype 0 and recordtype 5 both read as the fallback.
template <std::size_t N>
QString pick(const char16_t* const (&names)[N], int value, const char16_t* otherwise, TLanguage language)
{
    return inScript(value >= 0 && value < static_cast<int>(N) && names[value] ? names[value] : otherwise, language);
}

// Index 0 is null in the type and side tables, so the value 0 reads as the fallback and not as a
// name.
constexpr const char16_t* TypeNames[] = {nullptr, u"实战全局/开局", u"摆谱全局/开局", u"实战中残局", u"摆谱中残局"};
constexpr const char16_t* TypeShortNames[] = {nullptr, u"实全", u"摆全", u"实残", u"摆残"};
constexpr const char16_t* TypeCaptions[] = {nullptr, u"实战开局/全局", u"摆谱开局/全局", u"实战中残局",
                                            u"摆谱中残局"};
// Here index 0 is a real name, so result 0 and out-of-range results both read as unknown.
constexpr const char16_t* ResultNames[] = {u"未知", u"红胜", u"黑胜", u"和局", u"多结果"};
constexpr const char16_t* ResultCaptions[] = {u"未知", u"红胜", u"黑胜", u"和局", u"多种结果"};
constexpr const char16_t* SideNames[] = {nullptr, u"红方", u"黑方"};

} // namespace

QString RecordTypeName(int recordtype, TLanguage language)
{
    return pick(TypeNames, recordtype, u"未定义", language);
}

QString RecordTypeShortName(int recordtype, TLanguage language)
{
    return pick(TypeShortNames, recordtype, u"无", language);
}

QString RecordResultName(int recordresult, TLanguage language)
{
    return pick(ResultNames, recordresult, u"未知", language);
}

QString SideName(int color, TLanguage language) { return pick(SideNames, color, u"无", language); }

QString RecordTypeCaption(int recordtype, TLanguage language)
{
    return pick(TypeCaptions, recordtype, u"", language);
}

QString RecordResultCaption(int recordresult, TLanguage language)
{
    return pick(ResultCaptions, recordresult, u"", language);
}

} // namespace dv
