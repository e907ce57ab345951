// The library file as a whole: creation, the checks of a file that claims to
// be a library, and the stand-alone readers.

#include "LibraryTestSupport.h"

#include "library/DVLReaders.h"

#include "core/Timestamp.h"
#include "formats/FixedText.h"
#include "formats/GuidBytes.h"

#include <QRegularExpression>

using namespace dv;
using namespace dvtest;

namespace {

// Tests the library file as a whole: its creation, the statuses of opening and checking it, and
// the readers that take only a path. A new library is created with Open(true), and its bytes are
// checked field by field at fixed offsets. Damaged copies are built by overwriting bytes with
// PutI32 or replace. Each copy goes both to CheckLibraryFile and to a read-only Open, which must
// agree on the status. ReadLibraryTitle and ReadLibraryGuid are run beside an open writer, and the
// library GUID is followed through each kind of change.
class DVLFileTest : public LibraryFixture {};

TEST_F(DVLFileTest, NewLibraryHasTheFixedLayoutAndNoEntries)
{
    TDVL library;
    openNew(library);
    EXPECT_EQ(library.RecordCount(), 0);
    EXPECT_EQ(library.ResourceCount(), 0);
    const QString guid = library.GetLibraryGuid();
    library.Close();

    const QByteArray file = readFile(path());
    // 101952 bytes is the table offset plus 128 empty entries of 276 bytes each, as the check at
    // the end of this block confirms; a new library has no data blocks.
    ASSERT_EQ(file.size(), 101952);
    EXPECT_EQ(QByteArray(file.constData(), 16), QByteArray("DorvantaLibrary\0", 16));
    EXPECT_EQ(GetI32(file.constData() + 16), 3);
    // The library GUID is stored as 16 raw bytes at offset 20. It must match the text that
    // GetLibraryGuid gives and must not be all zeros.
    EXPECT_EQ(GuidBytesToText(file.mid(20, 16)), guid);
    EXPECT_NE(file.mid(20, 16), QByteArray(16, '\0'));
    EXPECT_EQ(file.mid(36, 16), QByteArray(16, '\0'));
    EXPECT_EQ(GetI32(file.constData() + 52), 0x7FFFFFFF);
    EXPECT_EQ(storedCompactFlag(file), 0);
    EXPECT_EQ(storedCapacity(file), 128);
    // Every byte from the table offset to the end is zero, so all 128 entries are unused.
    EXPECT_EQ(file.mid(DVLTableOffset), QByteArray(128 * 276, '\0'));

    // Only the two dates are set, to the same moment, in the stored form.
    const QString created = Utf16LeToText(file.mid(64 + 896, 64));
    // The creation date is UTF-16LE text at offset 896 of the info block, and the info block
    // starts at byte 64; the pattern allows an hour of one digit.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d{1,2}:\\d\\d:\\d\\d$")).match(created).hasMatch())
        << created.toStdString();
    // The modification date, at info offset 960, holds exactly the same text as the creation date.
    EXPECT_EQ(Utf16LeToText(file.mid(64 + 960, 64)), created);
    QByteArray rest = file.mid(64, DVLInfoSize);
    // Once both 64-byte dates (info bytes 896 to 1023) are blanked, the info block must be all
    // zeros, so creation writes no other info field.
    rest.replace(896, 128, QByteArray(128, '\0'));
    EXPECT_EQ(rest, QByteArray(DVLInfoSize, '\0'));
}

TEST_F(DVLFileTest, OpenReportsWhyItCannotOpen)
{
    TDVL library;
    // With no FileName the status is lsNoFileName, even when creation is asked for.
    EXPECT_EQ(library.Open(true), lsNoFileName);
    library.FileName = path(QStringLiteral("missing.dvl"));
    // Open(false) never creates a file: a missing file gives lsNotFound and stays missing.
    EXPECT_EQ(library.Open(false), lsNotFound);
    EXPECT_FALSE(QFile::exists(library.FileName));
    library.FileName = path(QStringLiteral("no/such/folder/x.dvl"));
    // Open(true) creates the file but not the folders on its path.
    EXPECT_EQ(library.Open(true), lsCreateFailed);
    writeFile(path(QStringLiteral("old.dvl")), QByteArray("Dorvanta\x02\0\0\0", 12) + QByteArray(500, 'x'));
    library.FileName = path(QStringLiteral("old.dvl"));
    // A file with the shorter, older magic gives lsOldFormat even though creation was asked for,
    // and the library stays inactive.
    EXPECT_EQ(library.Open(true), lsOldFormat);
    EXPECT_FALSE(library.Active());
}

// Creates a library at the given path and closes it so its bytes are on disk, then returns them. A
// failed create is reported through EXPECT_EQ, and whatever bytes are at the path are returned.
QByteArray newLibraryBytes(const QString& at)
{
    TDVL library;
    library.FileName = at;
    EXPECT_EQ(library.Open(true), lsOK);
    library.Close();
    return readFile(at);
}

TEST_F(DVLFileTest, CheckLibraryFileTellsLibrariesFromOtherFiles)
{
    const QByteArray good = newLibraryBytes(path(QStringLiteral("good.dvl")));
    // Copies the good bytes and writes `bytes` over them from offset `at`, keeping the length.
    const auto with = [&](int at, QByteArray bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };
    QByteArray version4 = good, capacityNegative = good, capacity129 = good;
    PutI32(version4.data() + 16, 4);
    PutI32(capacityNegative.data() + 60, -1);
    // The capacity is the 32-bit value at offset 60. A capacity of 129 needs a larger table than a
    // file built for 128 entries holds.
    PutI32(capacity129.data() + 60, 129);
    // If the first eight bytes match the magic and later bytes differ, the file counts as an older
    // format; a change in letter case does not. A version-4 file cut at the table offset gives
    // lsNotLibrary, not lsVersionTooNew.
    struct Case {
        const char* what;
        QByteArray bytes;
        TDVLStatus status;
    } cases[] = {
        {"a new library", good, lsOK},
        {"an older-format library", QByteArray("Dorvanta\x02\0\0\0", 12) + QByteArray(200, '\0'), lsOldFormat},
        {"magic differing after the eighth byte", with(14, "X"), lsOldFormat},
        {"magic without its terminating zero", with(15, "X"), lsOldFormat},
        {"magic in other letter case", with(0, "dorvanta"), lsNotLibrary},
        {"a version-4 library", version4, lsVersionTooNew},
        {"an entry table cut short", good.left(good.size() - 1), lsNotLibrary},
        {"a version-4 library cut short", version4.left(DVLTableOffset), lsNotLibrary},
        {"a capacity beyond the file", capacity129, lsNotLibrary},
        {"a negative capacity", capacityNegative, lsNotLibrary},
        {"fewer than 64 bytes", good.left(63), lsNotLibrary},
        {"an empty file", QByteArray(), lsNotLibrary},
        {"zeros", QByteArray(good.size(), '\0'), lsNotLibrary},
    };
    // Every case is written to the same file name, so each one overwrites the last. The checker
    // and a read-only Open must give the same status for it.
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("case.dvl"));
        writeFile(file, c.bytes);
        EXPECT_EQ(CheckLibraryFile(file), c.status) << c.what;
        TDVL library;
        library.FileName = file;
        library.ReadOnly = true;
        EXPECT_EQ(library.Open(false), c.status) << c.what;
    }
    // A path that cannot be opened gives lsCannotOpen, whether it is missing or is a folder; none
    // of the cases above gives this status.
    EXPECT_EQ(CheckLibraryFile(path(QStringLiteral("missing.dvl"))), lsCannotOpen);
    EXPECT_EQ(CheckLibraryFile(m_dir.path()), lsCannotOpen);
}

TEST_F(DVLFileTest, StandAloneReadersGiveTitleOrderAndChangeGuid)
{
    TDVL library;
    openNew(library);
    TDVLInfo info;
    info.Name = QStringLiteral("名局精选");
    ASSERT_TRUE(library.WriteInfo(info));
    ASSERT_TRUE(library.SetDisplayOrder(7));
    const QString guid = library.GetLibraryGuid();
    // A writer holds the library: the readers still work.
    QString name;
    std::int32_t order = 0;
    ASSERT_TRUE(ReadLibraryTitle(path(), name, order));
    EXPECT_EQ(name, info.Name);
    EXPECT_EQ(order, 7);
    // ReadLibraryGuid returns a QUuid, so it is turned into upper-case braced text, the form
    // GetLibraryGuid gives.
    EXPECT_EQ(ReadLibraryGuid(path()).toString(QUuid::WithBraces).toUpper(), guid);

    QByteArray version4 = readFile(path());
    PutI32(version4.data() + 16, 4);
    writeFile(path(QStringLiteral("v4.dvl")), version4);
    writeFile(path(QStringLiteral("text.dvl")), "not a library at all");
    // A version that is too new, a file that is no library and a missing file each give a null
    // GUID and a failed title read.
    for (const QString& other : {path(QStringLiteral("v4.dvl")), path(QStringLiteral("text.dvl")),
                                 path(QStringLiteral("missing.dvl"))}) {
        EXPECT_TRUE(ReadLibraryGuid(other).isNull()) << other.toStdString();
        EXPECT_FALSE(ReadLibraryTitle(other, name, order)) << other.toStdString();
    }
}

TEST_F(DVLFileTest, InfoFieldsAreCutToTheirFieldsAndTheDatesStay)
{
    TDVL library;
    openNew(library);
    TDVLInfo before;
    library.ReadInfo(before);
    // Name, DataFrom, Creator and Memo are 300, 200, 40 and 40000 characters long, each too long
    // for its field, while the short email fits whole.
    TDVLInfo info{QString(300, u'n'), QString(200, u'd'), QString(40, u'c'), QStringLiteral("a@b.c"),
                  QStringLiteral("ignored"), QStringLiteral("ignored"), QString(40000, u'm')};
    ASSERT_TRUE(library.WriteInfo(info));
    library.Close();
    ASSERT_EQ(library.Open(false), lsOK);
    TDVLInfo after;
    library.ReadInfo(after);
    // Each text is cut to fit its field, keeping 255, 127, 31 and 32767 characters.
    EXPECT_EQ(after.Name, QString(255, u'n'));
    EXPECT_EQ(after.DataFrom, QString(127, u'd'));
    EXPECT_EQ(after.Creator, QString(31, u'c'));
    EXPECT_EQ(after.CreatorEmail, info.CreatorEmail);
    EXPECT_EQ(after.Memo, QString(32767, u'm'));
    // WriteInfo leaves the creation date as it was, and a modification date is stored.
    EXPECT_EQ(after.DateCreated, before.DateCreated);
    EXPECT_FALSE(after.DateModified.isEmpty());
}

TEST_F(DVLFileTest, ChangeGuidChangesWithContentButNotWithOrder)
{
    TDVL library;
    openNew(library);
    QString guid = library.GetLibraryGuid();
    // Tells whether the library GUID has changed since the last call, then keeps the new value as
    // the baseline, so each check covers a single step.
    const auto changed = [&] {
        const QString now = library.GetLibraryGuid();
        const bool differs = now != guid;
        guid = now;
        return differs;
    };
    ASSERT_TRUE(library.AddRecordBytes(smallRecord()));
    EXPECT_TRUE(changed()) << "add";
    ASSERT_TRUE(library.AddRecordBytes(smallRecord()));
    EXPECT_TRUE(changed()) << "add";
    ASSERT_TRUE(library.MoveRecords({1}, -1));
    // Moving a record and setting the display order change only the order, and neither changes the
    // GUID.
    EXPECT_FALSE(changed()) << "move";
    ASSERT_TRUE(library.SetDisplayOrder(3));
    EXPECT_FALSE(changed()) << "display order";
    ASSERT_TRUE(library.DeleteRecord(0, false));
    // A delete changes the GUID only when the mark is set. Writing info counts as a change of
    // content even when the info is empty.
    EXPECT_FALSE(changed()) << "delete without mark";
    ASSERT_TRUE(library.DeleteRecord(0, true));
    EXPECT_TRUE(changed()) << "delete with mark";
    ASSERT_TRUE(library.WriteInfo({}));
    EXPECT_TRUE(changed()) << "info";
    library.Close();
    // After Close, the GUID last held in memory is the one stored on disk.
    EXPECT_EQ(ReadLibraryGuid(path()).toString(QUuid::WithBraces).toUpper(), guid);
}

} // namespace
