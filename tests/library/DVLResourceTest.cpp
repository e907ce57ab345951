// Resources in a library: names without regard to case, replacement,
// numbering after the records, files below a base folder, and reading
// them without opening the library.

#include "LibraryTestSupport.h"

#include "library/DVLReaders.h"

#include "core/AnsiText.h"

#include <QBuffer>
#include <QFile>

using namespace dv;
using namespace dvtest;

namespace {

class DVLResourceTest : public LibraryFixture {
protected:
    // A failed read returns the marker "<missing>", so the test can tell it apart from a resource
    // whose content is empty.
    static QByteArray read(TDVL& library, const QString& name)
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        return library.ReadResource(name, out) ? out.data() : QByteArray("<missing>");
    }
    QByteArray readFromFile(const QString& name) const
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // Reads through ReadResourceFromFile on the path alone, without the open TDVL, so both
        // read paths are checked against the same name.
        return ReadResourceFromFile(path(), name, out) ? out.data() : QByteArray("<missing>");
    }
};

TEST_F(DVLResourceTest, NamesMatchWithoutRegardToCase)
{
    TDVL library;
    openNew(library);
    ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("PICS\\A.GIF"), "gif"));
    ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("Ä.txt"), "umlaut"));
    // Both spellings differ from the stored name only in letter case, and each must be found by
    // the open library and by the file reader.
    for (const QString& name : {QStringLiteral("pics\\a.gif"), QStringLiteral("Pics\\A.gif")}) {
        EXPECT_TRUE(library.HasResource(name));
        EXPECT_EQ(read(library, name), "gif");
        EXPECT_EQ(readFromFile(name), "gif");
    }
    // Case folding also covers non-ASCII letters: "Ä.txt" is found as "ä.TXT".
    EXPECT_EQ(read(library, QStringLiteral("ä.TXT")), "umlaut");
    // A forward slash is not the same as the stored backslash, and a bare file name does not match
    // the full name "PICS\\A.GIF".
    EXPECT_FALSE(library.HasResource(QStringLiteral("pics/a.gif")));
    EXPECT_FALSE(library.HasResource(QStringLiteral("a.gif")));

    // Adding under a name that differs only in case replaces the resource.
    ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("pics\\a.GIF"), "new gif"));
    // Replacing through a name that differs only in case keeps the count at 2. CompactionNeeded
    // then reports true.
    EXPECT_EQ(library.ResourceCount(), 2);
    EXPECT_TRUE(library.CompactionNeeded());
    EXPECT_EQ(read(library, QStringLiteral("PICS\\A.GIF")), "new gif");
    // A resource with no bytes is refused.
    EXPECT_FALSE(library.AddResourceBytes(QStringLiteral("empty"), QByteArray()));

    EXPECT_FALSE(library.DeleteResource(QStringLiteral("none"), true));
    ASSERT_TRUE(library.DeleteResource(QStringLiteral("PICS\\a.gif"), false));
    EXPECT_FALSE(library.HasResource(QStringLiteral("pics\\a.gif")));
    // After the delete, the file reader no longer finds the name either, so the delete reached the
    // file.
    EXPECT_EQ(readFromFile(QStringLiteral("pics\\a.gif")), "<missing>");
}

TEST_F(DVLResourceTest, LongNamesAreStoredAndFoundByTheirFirst127Characters)
{
    TDVL library;
    openNew(library);
    // The name is 127 'x' characters plus "tail". Only the first 127 characters are stored, so the
    // header name is the 'x' run alone. The header size is 4, the length of "long".
    const QString longName = QString(127, u'x') + QStringLiteral("tail");
    ASSERT_TRUE(library.AddResourceBytes(longName, "long"));
    TDVLResourceHeader header;
    ASSERT_TRUE(library.GetResourceHeader(0, header));
    EXPECT_EQ(header.name, QString(127, u'x'));
    EXPECT_EQ(header.size, 4);
    EXPECT_FALSE(library.GetResourceHeader(1, header));
    // Lookup compares only the first 127 characters, without regard to case, so a different tail
    // after 127 'X' still matches.
    EXPECT_TRUE(library.HasResource(QString(127, u'X') + QStringLiteral("other tail")));
    ASSERT_TRUE(library.AddResourceBytes(longName, "again"));
    // Adding under the long name again replaces the one resource instead of adding a second.
    EXPECT_EQ(library.ResourceCount(), 1);
    EXPECT_EQ(readFromFile(longName), "again");
}

TEST_F(DVLResourceTest, ResourcesAreNumberedAfterTheRecordsAndSortedByName)
{
    TDVL library;
    openNew(library);
    // Each resource's sequence is the number of records present when it was added. "zeta" and
    // "alpha" get 0, and "beta", added after two records, gets 2.
    ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("zeta"), "z"));  // no records yet: 0
    ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("alpha"), "a")); // 0
    ASSERT_TRUE(library.AddRecordBytes(smallRecord()));                  // record 0
    ASSERT_TRUE(library.AddRecordBytes(smallRecord()));                  // record 1
    ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("beta"), "b"));  // 2
    library.Close();
    const QByteArray file = readFile(path());
    // Stored entries 0 and 1 are the two early resources and entries 2 and 3 the records, so
    // "beta" is entry 4.
    EXPECT_EQ(storedEntry(file, 0).sequence, 0);
    EXPECT_EQ(storedEntry(file, 1).sequence, 0);
    EXPECT_EQ(storedEntry(file, 4).sequence, 2);

    ASSERT_EQ(library.Open(false), lsOK);
    QStringList names;
    for (int i = 0; i < library.ResourceCount(); ++i) {
        TDVLResourceHeader header;
        ASSERT_TRUE(library.GetResourceHeader(i, header));
        names.append(header.name);
    }
    // The list runs by sequence first and then by name: "alpha" and "zeta" share sequence 0 and
    // sort by name, and "beta" with sequence 2 comes last.
    EXPECT_EQ(names, QStringList({QStringLiteral("alpha"), QStringLiteral("zeta"), QStringLiteral("beta")}));
    // Moving index 2 up by two puts "beta" first. Moving index 0 up by one would pass the start
    // and is refused.
    ASSERT_TRUE(library.MoveResources({2}, -2));
    EXPECT_FALSE(library.MoveResources({0}, -1));
    TDVLResourceHeader first;
    ASSERT_TRUE(library.GetResourceHeader(0, first));
    EXPECT_EQ(first.name, QStringLiteral("beta"));
}

TEST_F(DVLResourceTest, AddResourceFileNamesTheResourceBelowTheBaseFolder)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Pages/pics")));
    writeFile(path(QStringLiteral("Pages/pics/board.gif")), "GIF89a");
    TDVL library;
    openNew(library);
    // The base folder is given in lower case as "pages/" while the file lies in "Pages/pics". The
    // resource name is the rest of the path below the base, with a backslash separator.
    ASSERT_TRUE(library.AddResourceFile(path(QStringLiteral("Pages/pics/board.gif")), path(QStringLiteral("pages/"))));
    EXPECT_FALSE(library.AddResourceFile(path(QStringLiteral("Pages/missing.gif")), path(QStringLiteral("Pages/"))));
    TDVLResourceHeader header;
    ASSERT_TRUE(library.GetResourceHeader(0, header));
    EXPECT_EQ(header.name, QStringLiteral("pics\\board.gif"));
    EXPECT_EQ(read(library, QStringLiteral("PICS\\BOARD.GIF")), "GIF89a");
}

TEST_F(DVLResourceTest, ResourceTextFollowsTheByteOrderMarkElseTheSystemCodePage)
{
    TDVL library;
    openNew(library);
    const QString text = QStringLiteral("象棋 Xiangqi");
    // UTF-16 little- and big-endian copies of the text are built by hand after their byte order
    // marks, one byte pair per character.
    QByteArray utf16le("\xFF\xFE"), utf16be("\xFE\xFF");
    for (QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf8.txt", "\xEF\xBB\xBF" + text.toUtf8()},
        {"utf16le.txt", utf16le},
        {"utf16be.txt", utf16be},
        {"gbk.txt", ToAnsi(text)},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(library.AddResourceBytes(QString::fromLatin1(c.name), c.bytes));
    for (const Case& c : cases)
        EXPECT_EQ(ReadResourceText(path(), QString::fromLatin1(c.name).toUpper()), text) << c.name;
    // A missing resource and a missing library both give an empty string.
    EXPECT_EQ(ReadResourceText(path(), QStringLiteral("none.txt")), QString());
    EXPECT_EQ(ReadResourceText(path(QStringLiteral("missing.dvl")), QStringLiteral("utf8.txt")), QString());
}

} // namespace

// A replace cut short between storing the new copy and releasing the old one
// leaves two entries of one name; the next opener lists one, and the name
// reads back as that one.
TEST_F(DVLResourceTest, AReplaceCutShortListsOneResourcePerName)
{
    {
        TDVL library;
        openNew(library);
        ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("first.txt"), "old text"));
        ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("other.txt"), "new text, longer"));
    }
    // The second entry renamed in place: the state the cut-short replace leaves.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Names are stored as UTF-16LE; the two have the same length.
    const auto utf16 = [](const QString& name) {
        return QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    };
    const qsizetype at = bytes.indexOf(utf16(QStringLiteral("other.txt")));
    ASSERT_GT(at, 0);
    // 18 bytes is the nine characters of "other.txt" in UTF-16. "FIRST.TXT" has the same length,
    // so no other bytes move.
    bytes.replace(at, 18, utf16(QStringLiteral("FIRST.TXT")));
    ASSERT_TRUE(file.seek(0) && file.write(bytes) == bytes.size());
    file.close();

    // Both a read-only and a writable opener must list one resource for the name.
    for (const bool readOnly : {true, false}) {
        TDVL library;
        library.FileName = path();
        library.ReadOnly = readOnly;
        ASSERT_EQ(library.Open(false), lsOK);
        ASSERT_EQ(library.ResourceCount(), 1);
        TDVLResourceHeader header;
        ASSERT_TRUE(library.GetResourceHeader(0, header));
        const QByteArray text = read(library, header.name);
        // Whichever entry is listed, its content must match its header's size, so the name reads
        // back as the listed entry.
        EXPECT_EQ(text.size(), header.size) << text.toStdString();
    }
}
