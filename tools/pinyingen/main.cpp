// Writes the pinyin initials table of the library lookup: one line for every
// CJK character of the Basic Multilingual Plane that ICU's Han-Latin
// transliterator can read, holding the character, a comma and the first
// letters of its readings. Besides the reading a character has on its own,
// the transliterator knows readings that depend on the next character (重 in
// 重庆 reads chóng); those come from its rules, so that a character with two
// readings matches either initial.
//
// Usage: pinyingen OUTPUT. The file is UTF-8 with a byte-order mark and CR LF
// line ends, as the program's text file reader expects.

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace {

// The blocks of CJK ideographs in the BMP, and the ideographic zero.
struct Range {
    char32_t first;
    char32_t last;
};
constexpr Range Ranges[] = {
    {0x3007, 0x3007},
    {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},
    {0xF900, 0xFAFF},
};

bool isHan(char32_t c)
{
    for (const Range& r : Ranges)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

// The lower-case ASCII initial of each syllable of a romanised text; empty
// when the text holds something that is no letter (the transliterator left
// the character as it was).
std::string initials(const icu::UnicodeString& latin)
{
    std::string result;
    bool atStart = true;
    for (int32_t i = 0; i < latin.length(); ++i) {
        const char16_t c = latin[i];
        if (c == u' ' || c == u'\'') {
            atStart = true;
            continue;
        }
        if (c >= u'A' && c <= u'Z')
            return {};
        if (c < u'a' || c > u'z')
            return {};
        if (atStart)
            result += char(c);
        atStart = false;
    }
    return result;
}

void addInitial(std::string& set, char initial)
{
    if (set.find(initial) == std::string::npos)
        set += initial;
}

// Readings of rules of the form "{X} context > reading;": X reads so before
// that context.
void addContextReadings(const icu::Transliterator& han, icu::Transliterator& ascii,
                        std::map<char32_t, std::string>& table)
{
    icu::UnicodeString rules;
    han.toRules(rules, false);
    int32_t pos = 0;
    while (pos < rules.length()) {
        int32_t end = rules.indexOf(u'\n', pos);
        if (end < 0)
            end = rules.length();
        const icu::UnicodeString line = rules.tempSubString(pos, end - pos);
        pos = end + 1;
        if (line.length() < 3 || line[0] != u'{')
            continue;
        const UChar32 c = line.char32At(1);
        const int32_t after = 1 + U16_LENGTH(c);
        if (after >= line.length() || line[after] != u'}' || !isHan(char32_t(c)))
            continue;
        const int32_t arrow = line.indexOf(u'>');
        const int32_t semicolon = line.lastIndexOf(u';');
        if (arrow < 0 || semicolon <= arrow)
            continue;
        icu::UnicodeString reading = line.tempSubString(arrow + 1, semicolon - arrow - 1).trim();
        ascii.transliterate(reading);
        const std::string first = initials(reading);
        if (first.size() == 1)
            addInitial(table[char32_t(c)], first[0]);
    }
}

std::unique_ptr<icu::Transliterator> create(const char* id)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status)) {
        std::cerr << "pinyingen: ICU has no transliterator " << id << ": " << u_errorName(status) << '\n';
        return nullptr;
    }
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: pinyingen OUTPUT\n";
        return 2;
    }
    const auto han = create("Han-Latin");
    const auto ascii = create("Latin-ASCII; Lower");
    if (!han || !ascii)
        return 1;

    std::map<char32_t, std::string> table;
    for (const Range& r : Ranges) {
        for (char32_t c = r.first; c <= r.last; ++c) {
            icu::UnicodeString text{UChar32(c)};
            han->transliterate(text);
            ascii->transliterate(text);
            const std::string first = initials(text);
            if (first.size() == 1)
                addInitial(table[c], first[0]);
        }
    }
    addContextReadings(*han, *ascii, table);

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "\xEF\xBB\xBF";
    for (const auto& [c, letters] : table) {
        std::string character;
        icu::UnicodeString(UChar32(c)).toUTF8String(character);
        out << character << ',' << letters << "\r\n";
    }
    out.close();
    if (!out) {
        std::cerr << "pinyingen: cannot write " << argv[1] << '\n';
        std::remove(argv[1]);
        return 1;
    }
    std::cout << "pinyingen: " << table.size() << " characters\n";
    return 0;
}
