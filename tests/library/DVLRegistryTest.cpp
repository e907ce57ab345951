// Loading and saving the current record through the format registry when it
// lives in a library.

#include "LibraryTestSupport.h"

#include "library/DVLRecordStore.h"

#include "formats/FileCtrlManage.h"

using namespace dv;
using namespace dvtest;

namespace {

class DVLRegistryTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        // The store is installed on the registry before any file name is set, so the later calls
        // on m_registry reach the library through it.
        InstallLibraryStore(m_registry);
        TDVL library;
        openNew(library);
        // Three records whose GUIDs are kept in m_guids in insertion order, so later checks can
        // compare stored order against it.
        for (int i = 0; i < 3; ++i) {
            m_guids.append(NewGuidText());
            ASSERT_TRUE(library.AddRecordBytes(smallRecord(QStringLiteral("record %1").arg(i), m_guids.back())));
        }
        // The registry's current file is the library just built. Each test picks the record
        // through SetRecordIndex before loading or saving.
        m_registry.SetFileName(path());
    }

    // Reads the library's GUIDs in stored order. It opens read-only so the check runs beside the
    // registry's own use of the file.
    QStringList storedGuids()
    {
        TDVL library;
        library.FileName = path();
        library.ReadOnly = true;
        EXPECT_EQ(library.Open(false), lsOK);
        QStringList guids;
        for (int i = 0; i < library.RecordCount(); ++i)
            guids.append(library.RecordGuid(i));
        return guids;
    }

    TFileCtrlManage m_registry;
    QStringList m_guids;
};

TEST_F(DVLRegistryTest, LoadRecordReadsTheIndexedRecordOrSaysWhyNot)
{
    TXQDataHeader header;
    auto root = NewRootNode();
    QString message;
    m_registry.SetRecordIndex(1);
    ASSERT_TRUE(m_registry.LoadRecord(header, *root, message)) << message.toStdString();
    EXPECT_EQ(header.guid, m_guids[1]);
    EXPECT_EQ(header.name, QStringLiteral("record 1"));
    EXPECT_EQ(m_registry.RecordCount(), 3);

    // Each failure case names a file and index and gives the exact message LoadRecord must leave
    // in message. An index equal to the count (3 here) is refused as well as a negative one, and a
    // missing file gives a message that starts with its path.
    struct Case {
        QString file;
        int index;
        QString message;
    } cases[] = {
        {path(), -1, QStringLiteral("棋谱索引号小于0.")},
        {path(), 3, QStringLiteral("棋谱索引号大于等于棋库棋谱数量.")},
        {path(QStringLiteral("missing.dvl")), 0, path(QStringLiteral("missing.dvl")) + QStringLiteral(" 读取错误.")},
    };
    for (const Case& c : cases) {
        m_registry.SetFileName(c.file);
        m_registry.SetRecordIndex(c.index);
        EXPECT_FALSE(m_registry.LoadRecord(header, *root, message));
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(DVLRegistryTest, ARecordCutOffByTheFileEndIsADamagedLibrary)
{
    QByteArray file = readFile(path());
    // Drops the last 4096 + 10 bytes so that record 2 runs past the end of the file while record 1
    // stays whole.
    writeFile(path(), file.left(file.size() - 4096 - 10));
    TXQDataHeader header;
    auto root = NewRootNode();
    QString message;
    m_registry.SetRecordIndex(2);
    EXPECT_FALSE(m_registry.LoadRecord(header, *root, message));
    EXPECT_EQ(message, path() + QStringLiteral(" 数据流出错误,可能棋库已损坏."));
    m_registry.SetRecordIndex(1);
    // Only the cut-off record is refused; the earlier record still loads from the same damaged
    // file.
    EXPECT_TRUE(m_registry.LoadRecord(header, *root, message));
}

TEST_F(DVLRegistryTest, SaveRecordReplacesTheOldVersionInPlaceOrAppends)
{
    TXQDataHeader header;
    auto root = NewRootNode();
    QString message;
    m_registry.SetRecordIndex(1);
    ASSERT_TRUE(m_registry.LoadRecord(header, *root, message));
    const QString oldGuid = header.guid;
    // The edited record gets a fresh GUID. The old one is passed separately so SaveRecord can find
    // the version to replace.
    newguid(header);
    header.name = QStringLiteral("edited");
    bool ask = true;
    ASSERT_TRUE(m_registry.SaveRecord(header, *root, oldGuid, ask));
    // The new GUID takes the old record's place at position 1 and the other records keep their
    // order, so the save replaced the record in place.
    EXPECT_EQ(storedGuids(), QStringList({m_guids[0], header.guid, m_guids[2]}));
    EXPECT_EQ(m_registry.RecordIndex(), 1);

    // A new record (no old GUID) saved with RecordIndex -1 goes last.
    TXQDataHeader fresh;
    InitHeader(fresh);
    newguid(fresh);
    fresh.name = QStringLiteral("fresh");
    m_registry.SetRecordIndex(-1);
    ASSERT_TRUE(m_registry.SaveRecord(fresh, *root, QString(), ask));
    EXPECT_EQ(storedGuids(), QStringList({m_guids[0], header.guid, m_guids[2], fresh.guid}));
    EXPECT_EQ(m_registry.RecordIndex(), 3);
    EXPECT_EQ(m_registry.RecordCount(), 4);

    // While another writer has the library, saving fails and changes nothing.
    TDVL other;
    other.FileName = path();
    ASSERT_EQ(other.Open(false), lsOK);
    newguid(fresh);
    EXPECT_FALSE(m_registry.SaveRecord(fresh, *root, QString(), ask));
    other.Close();
    EXPECT_EQ(storedGuids().size(), 4);
}

} // namespace
