/*
 * Tests TIniFile parsing from bytes, editing with SetValue and RemoveSection, writing with
 * ToBytes, and Load and Save on disk. The rewrite cases build each expected output from the input,
 * so any byte outside the edited line fails the test. The reading cases cover case-insensitive
 * names, trimming, quotes, an "=" inside a value, and a duplicate section where the first one
 * wins. The encoding cases check that a file's byte-order mark and encoding are kept, and that
 * files without a mark hold non-ASCII names as UTF-8.
 */
#include "app/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

namespace {

// A byte literal that may hold zero bytes.
template <size_t N>
QByteArray raw(const char (&bytes)[N])
{
    // N - 1 drops the literal's terminating zero and keeps embedded zero bytes, which a
    // constructor taking a plain char pointer would stop at.
    return QByteArray(bytes, N - 1);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // "<missing>" lets a file that cannot be read differ from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A file another program wrote: comments of both kinds, a GBK comment (raw
// bytes), a key outside any section, unknown keys and sections, blank lines.
const QByteArray Foreign = "; written by hand\r\n"
                           "stray=1\r\n"
                           "[Set]\r\n"
                           "; \xC9\xE8\xD6\xC3\r\n" // "设置" in GBK
                           "Unknown = keep me \r\n"
                           "UndoStep=100\r\n"
                           "\r\n"
                           "# about the next section\r\n"
                           "[Other]\r\n"
                           "UndoStep=7\r\n";

} // namespace

// Each case loads bytes, sets one value and compares the whole output.
TEST(IniFile, RewriteKeepsEverythingItDoesNotChange)
{
    struct Case {
        const char* name;
        QByteArray input;
        const char* section;
        const char* key;
        const char* value;
        QByteArray expected;
    };
    // The replaced line takes the caller's spelling "undostep". A new key lands after UndoStep=100
    // and before the blank line and comment that lead into [Other].
    const Case cases[] = {
        {"replace keeps the rest byte for byte", Foreign, "Set", "undostep", "5",
         QByteArray(Foreign).replace("UndoStep=100\r\n", "undostep=5\r\n")},
        {"new key goes after the section's last key, before what leads into the next section", Foreign, "Set",
         "AutoTime", "9", QByteArray(Foreign).replace("UndoStep=100\r\n", "UndoStep=100\r\nAutoTime=9\r\n")},
        {"new section at the end", Foreign, "Engine", "MasterDeep", "8", Foreign + "[Engine]\r\nMasterDeep=8\r\n"},
        {"LF files stay LF", "[Set]\na=1\n", "Set", "b", "2", "[Set]\na=1\nb=2\n"},
        {"a file without final line break gets none", "[Set]\na=1", "Set", "a", "3", "[Set]\na=3"},
        {"empty file gets CR LF lines", "", "Set", "a", "1", "[Set]\r\na=1\r\n"},
        {"binary garbage is kept", raw("\x00\xFF\xFE\x01garbage\r\n[Set]\r\n"), "Set", "a", "1",
         raw("\x00\xFF\xFE\x01garbage\r\n[Set]\r\na=1\r\n")},
    };
    for (const Case& c : cases) {
        TIniFile ini = TIniFile::FromBytes(c.input);
        ini.SetValue(QString::fromLatin1(c.section), QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        EXPECT_EQ(ini.ToBytes(), c.expected) << c.name;
    }
}

TEST(IniFile, ReadsLikeTheProfileFunctions)
{
    // Adds a second section "[set]" that differs only in case, plus quoted values and one unclosed
    // quote.
    const TIniFile ini = TIniFile::FromBytes(Foreign + "[set]\r\nLater=1\r\n"
                                                       "[Quoted]\r\n a = \"x y\" \r\nb='z'\r\nc=\"open\r\n"
                                                       "pad=IF8JTg==\r\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<QString> expected;
    };
    // Matched quotes are stripped, an unclosed quote is kept as it stands, and only the first "="
    // splits name from value.
    const Case cases[] = {
        {"SET", "undostep", QStringLiteral("100")},     // names ignore case
        {"Other", "UndoStep", QStringLiteral("7")},     // same key, other section
        {"Set", "Unknown", QStringLiteral("keep me")},  // trimmed
        {"Set", "Later", std::nullopt},                 // the first section of a name wins
        {"Set", "stray", std::nullopt},                 // keys before any section belong to none
        {"Set", "; written by hand", std::nullopt},
        {"Quoted", "a", QStringLiteral("x y")},
        {"Quoted", "b", QStringLiteral("z")},
        {"Quoted", "c", QStringLiteral("\"open")},
        {"Quoted", "pad", QStringLiteral("IF8JTg==")},  // "=" inside the value
        {"Missing", "a", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.Value(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.expected)
            << c.section << "/" << c.key;
    // Sections lists every header as written, the duplicate "set" included. Keys covers only the
    // first matching section and leaves out comments.
    EXPECT_EQ(ini.Sections(), (QStringList{"Set", "Other", "set", "Quoted"}));
    EXPECT_EQ(ini.Keys("Set"), (QStringList{"Unknown", "UndoStep"}));
}

TEST(IniFile, UnicodeFilesKeepTheirEncoding)
{
    // Each encoding is written with a byte-order mark. The added line follows the file's CR LF
    // endings, and the output is encoded again with the same mark.
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf8}) {
        const QString text = QStringLiteral("; 注释\r\n[Set]\r\n名字=值\r\n");
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(text);
        TIniFile ini = TIniFile::FromBytes(bytes);
        EXPECT_EQ(ini.Value("Set", QStringLiteral("名字")), QStringLiteral("值"));
        ini.SetValue("Set", "k", QStringLiteral("中"));
        QStringEncoder again(encoding, QStringEncoder::Flag::WriteBom);
        EXPECT_EQ(ini.ToBytes(), QByteArray(again.encode(text + QStringLiteral("k=中\r\n"))));
    }
}

// Files without a byte-order mark hold names as they hold values: UTF-8.
TEST(IniFile, ByteFilesKeepNamesOutsideAsciiAsUtf8)
{
    // No byte-order mark, so names and values are read and written as UTF-8.
    TIniFile ini = TIniFile::FromBytes("[Set]\r\nk=1\r\n");
    ini.SetValue(QStringLiteral("插件"), QStringLiteral("键"), QStringLiteral("值"));
    ini.SetValue(QStringLiteral("Set"), QStringLiteral("名字"), QStringLiteral("二"));
    // Setting a key that already exists in the new section replaces its value rather than adding a
    // second line.
    ini.SetValue(QStringLiteral("插件"), QStringLiteral("键"), QStringLiteral("新值"));
    const QByteArray bytes = ini.ToBytes();
    EXPECT_EQ(bytes, QStringLiteral("[Set]\r\nk=1\r\n名字=二\r\n[插件]\r\n键=新值\r\n").toUtf8());
    // The round trip shows "set" still finding "Set" when the key name is not ASCII.
    const TIniFile again = TIniFile::FromBytes(bytes);
    EXPECT_EQ(again.Value(QStringLiteral("插件"), QStringLiteral("键")), QStringLiteral("新值"));
    EXPECT_EQ(again.Value(QStringLiteral("set"), QStringLiteral("名字")), QStringLiteral("二"));
    EXPECT_EQ(again.Sections(), (QStringList{QStringLiteral("Set"), QStringLiteral("插件")}));
    EXPECT_EQ(again.Keys(QStringLiteral("Set")), (QStringList{QStringLiteral("k"), QStringLiteral("名字")}));
}

TEST(IniFile, RemoveSectionTakesItsLinesOnly)
{
    // Both [B] and [b] go, with their keys and the comment between b=1 and [C]; [A] and [C] stay.
    TIniFile ini = TIniFile::FromBytes("[A]\na=1\n[B]\nb=1\n; for C\n[C]\nc=1\n[b]\nb=2\n");
    ini.RemoveSection("B");
    EXPECT_EQ(ini.ToBytes(), QByteArray("[A]\na=1\n[C]\nc=1\n"));
}

TEST(IniFile, SaveReplacesTheFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("sub/folder/Set.dat");

    TIniFile ini;
    // Loading a path that does not exist succeeds with an empty file, and Save then creates the
    // missing folders.
    ASSERT_TRUE(ini.Load(path)); // missing: empty, no error
    ini.SetValue("Set", "a", "1");
    ASSERT_TRUE(ini.Save(path)); // creates the folders
    EXPECT_EQ(readAll(path), QByteArray("[Set]\r\na=1\r\n"));
    // Nothing but the file itself is left behind.
    EXPECT_EQ(QDir(dir.filePath("sub/folder")).entryList(QDir::Files | QDir::Hidden), QStringList{"Set.dat"});

    TIniFile loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.Value("Set", "a"), QStringLiteral("1"));

    // A folder cannot be created where a file is: the save fails, the file stays.
    EXPECT_FALSE(ini.Save(path + "/x.dat"));
    // The failed save left the existing file as it was.
    EXPECT_EQ(readAll(path), QByteArray("[Set]\r\na=1\r\n"));
    // A file that exists but cannot be read is reported, not taken as empty.
    EXPECT_FALSE(loaded.Load(dir.filePath("sub")));
}
