// Every text the program defines must convert completely: after conversion
// no character may be left that has a form in the other script. OpenCC's own
// converters, given one character at a time, are the judge.

#include "app/ScriptConversion.h"

#include <opencc.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

using namespace dv;

namespace {

class TReference {
public:
    explicit TReference(const char* config) : m_handle(opencc_open(config)) {}
    ~TReference()
    {
        if (valid())
            opencc_close(m_handle);
    }
    TReference(const TReference&) = delete;
    TReference& operator=(const TReference&) = delete;

    bool valid() const { return m_handle != reinterpret_cast<opencc_t>(-1); }
    QString convert(const QString& text) const
    {
        const QByteArray utf8 = text.toUtf8();
        std::unique_ptr<char, void (*)(char*)> out(opencc_convert_utf8(m_handle, utf8.constData(), size_t(utf8.size())),
                                                   &opencc_convert_utf8_free);
        return out ? QString::fromUtf8(out.get()) : QString();
    }

private:
    opencc_t m_handle;
};

bool hasHan(const QString& text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return han.match(text).hasMatch();
}

// The string literals with Chinese characters in the program's sources.
QStringList programTexts()
{
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QStringList texts;
    QDirIterator it(QStringLiteral(DV_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        for (auto m = literal.globalMatch(source); m.hasNext();) {
            const QString text = m.next().captured(1);
            if (hasHan(text))
                texts.append(text);
        }
    }
    texts.removeDuplicates();
    return texts;
}

// The characters of `text` that the reference would still convert. A
// character whose counterpart needs another number of UTF-16 units stays by
// design (the conversion keeps the length) and is not counted.
QString leftUnconverted(const TReference& reference, const QString& text)
{
    QString left;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, width);
        const QString judged = reference.convert(c);
        if (judged != c && judged.size() == c.size())
            left += c;
        i += width - 1;
    }
    return left;
}

} // namespace

TEST(ProgramTexts, ConvertCompletelyBothWays)
{
    const TReference toTraditional("s2t.json");
    const TReference toSimplified("t2s.json");
    ASSERT_TRUE(toTraditional.valid() && toSimplified.valid()) << opencc_error();

    const QStringList texts = programTexts();
    ASSERT_GT(texts.size(), 100) << "the sources' texts were not found";
    for (const QString& text : texts) {
        EXPECT_EQ(leftUnconverted(toTraditional, ToTraditionalChars(text)), "") << text.toStdString();
        EXPECT_EQ(leftUnconverted(toSimplified, ToSimplifiedChars(text)), "") << text.toStdString();
    }
}
