// Typing shortcuts of the record header editor: the file, and Ctrl+Enter's
// replacement with its letter-case rule.

#include "app/shell/HeaderShortcuts.h"

#include "support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

TEST(HeaderShortcuts, ReplacementByInterfaceAndCase)
{
    THeaderShortcuts shortcuts;
    // A line without an equals sign and a line with an empty key are dropped, so only gd and bj
    // make entries.
    shortcuts.SetText(QStringLiteral("gd=广东,廣東\r\nbj=北京\r\nno equals sign\r\n=nameless\r\n"));
    ASSERT_EQ(shortcuts.Entries().size(), 2);

    struct Case {
        const char* text;
        TLanguage language;
        bool ignoreCase;
        const char* expanded;
    };
    // A value "simplified,traditional" is split on the comma by script, and a value without a
    // comma serves both scripts. Uppercase GD matches the key gd only when ignoreCase is true, and
    // every occurrence inside other text is replaced.
    const Case cases[] = {
        {"gd-gd", lgSimplified, false, "广东-广东"},
        {"gd-gd", lgTraditional, false, "廣東-廣東"},
        {"GD-gd", lgSimplified, false, "GD-广东"},
        {"GD-gd", lgSimplified, true, "广东-广东"},
        {"bj队", lgTraditional, false, "北京队"}, // one text serves both
        {"", lgSimplified, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortcuts.Expand(QString::fromUtf8(c.text), c.language, c.ignoreCase), QString::fromUtf8(c.expanded))
            << c.text;
}

TEST(HeaderShortcuts, FileInItsEncodingsAndAMissingFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray utf8 = QStringLiteral("gd=广东,廣東\n").toUtf8();
    // Eleven UTF-16 code units, from the BOM through the closing CR LF, at two bytes each; the
    // literal's terminating zero is left out.
    QByteArray utf16(reinterpret_cast<const char*>(u"\uFEFFgd=广东,廣東\r\n"), 2 * 11);
    // These are the encodings Load must recognise: UTF-8 with and without a BOM, UTF-16 with a
    // BOM, and GBK bytes. The GBK line has no traditional half.
    const Case cases[] = {
        {"utf8.txt", utf8},
        {"utf8bom.txt", QByteArray("\xEF\xBB\xBF") + utf8},
        {"utf16.txt", utf16},
        {"gbk.txt", QByteArray("gd=\xB9\xE3\xB6\xAB")},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        THeaderShortcuts shortcuts;
        ASSERT_TRUE(shortcuts.Load(path)) << c.name;
        EXPECT_EQ(shortcuts.Expand(QStringLiteral("gd"), lgSimplified, false), QStringLiteral("广东")) << c.name;
    }

    THeaderShortcuts shortcuts;
    shortcuts.SetText(QStringLiteral("gd=广东"));
    // A failed Load returns false and leaves no entries, not even the ones SetText gave before.
    EXPECT_FALSE(shortcuts.Load(folder.filePath(QStringLiteral("missing.txt"))));
    EXPECT_TRUE(shortcuts.Entries().isEmpty());
}
