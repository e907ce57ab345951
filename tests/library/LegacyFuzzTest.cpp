// Damaged and hostile libraries of the older generation: random bytes
// changed, sizes and counts set to extremes, files cut short, and zlib
// streams that expand far beyond what they declare. Whatever the damage,
// opening answers false or gives records that read or are refused, no read
// leaves the file's bytes, and memory stays within the declared body.

#include "LibraryTestSupport.h"

#include "library/DVALibV2.h"
#include "library/DVLConvert.h"
#include "library/LegacyRecord.h"

#include "record/MoveManage.h"

#include <QRandomGenerator>

#include <zlib.h>

using namespace dv;
using namespace dvtest;

namespace {

class LegacyFuzzTest : public LibraryFixture {
protected:
    QByteArray makeTemplate(int level)
    {
        TDVALib lib;
        lib.LibName = path(QStringLiteral("template%1.dvl").arg(level));
        lib.CompressLevel = level;
        EXPECT_TRUE(lib.Create());
        lib.Header.name = QStringLiteral("模板");
        for (int i = 0; i < 4; ++i) {
            TMoveManage record;
            record.KeepsUndo = false;
            record.NewRecord();
            record.header.name = QString::number(i);
            record.rootmovenode().comment = QStringLiteral("注释");
            EXPECT_TRUE(record.move(7, 7, 4, 7, QStringLiteral("一")));
            EXPECT_TRUE(record.move(7, 0, 6, 2));
            record.Prev();
            EXPECT_TRUE(record.move(1, 0, 2, 2, QStringLiteral("变")));
            EXPECT_TRUE(lib.AppendRecord(RecordToLegacy(record.header, record.rootmovenode(), QStringLiteral("x.dvl"))));
        }
        EXPECT_TRUE(lib.Save());
        return readFile(lib.LibName);
    }

    // Opens the bytes as an older library and reads and converts every
    // record; true when it opened.
    bool exercise(const QByteArray& bytes, bool convertFiles)
    {
        const QString file = path(QStringLiteral("damaged.dvl"));
        writeFile(file, bytes);
        TDVALib lib;
        lib.LibName = file;
        if (!lib.Open())
            return false;
        EXPECT_LE(lib.RecordCount(), std::max(0, lib.Header.count));
        for (int i = 1; i <= lib.RecordCount(); ++i) {
            TChessGameInfo game;
            if (!lib.ReadRecord(i, game))
                continue;
            EXPECT_LE(qsizetype(game.moves.size()) * 6, bytes.size());
            TMoveManage record;
            record.KeepsUndo = false;
            record.NewRecord();
            LegacyToRecord(game, record);
        }
        if (convertFiles) {
            const QString target = path(QStringLiteral("converted.dvl"));
            QFile::remove(target);
            const TLegacyConvertCounts counts = ConvertOldLibrary(file, target);
            EXPECT_TRUE(counts.opened);
            EXPECT_LE(counts.converted + counts.skipped, lib.RecordCount());
            QDir(path(QStringLiteral("folders"))).removeRecursively();
            ConvertOldLibraryToFolder(file, path(QStringLiteral("folders")), true);
            // Everything written stays inside the chosen folder.
            EXPECT_TRUE(QDir(path(QStringLiteral("folders"))).entryList(QDir::Files).isEmpty());
        }
        return true;
    }
};

void putI32At(QByteArray& bytes, qsizetype at, std::int32_t value)
{
    if (at >= 0 && at + 4 <= bytes.size())
        PutI32(bytes.data() + at, value);
}

TEST_F(LegacyFuzzTest, TenThousandMutatedFilesNeverCrashOrReadOutside)
{
    const QByteArray templates[] = {makeTemplate(0), makeTemplate(3)};
    ASSERT_TRUE(exercise(templates[0], true));
    ASSERT_TRUE(exercise(templates[1], true));
    const std::int32_t extremes[] = {-1, 0, 1, 3, 0x7FFFFFFF, std::int32_t(0x80000000), 0x40000000, 143, 65536};
    QRandomGenerator random(20260101);
    int opened = 0;
    for (int round = 0; round < 10000; ++round) {
        const bool compressed = random.bounded(10) < 3;
        QByteArray bytes = templates[compressed ? 1 : 0];
        switch (random.bounded(4)) {
        case 0: // a few random bytes
            for (int n = 1 + random.bounded(8); n > 0; --n)
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
            break;
        case 1: // a number anywhere set to an extreme
            putI32At(bytes, random.bounded(bytes.size()), extremes[random.bounded(int(std::size(extremes)))]);
            break;
        case 2: // the declared level or body size
            putI32At(bytes, random.bounded(2) ? 12 : 16, extremes[random.bounded(int(std::size(extremes)))]);
            break;
        default: // cut short
            bytes.truncate(random.bounded(bytes.size()));
        }
        if (exercise(bytes, round % 500 == 0))
            ++opened;
    }
    // The mutations must leave many files readable, or the readers past the
    // header were never exercised.
    EXPECT_GT(opened, 2000);
}

QByteArray legacyFile(std::int32_t level, std::int32_t declared, const QByteArray& stored)
{
    QByteArray bytes("Dorvanta");
    AppendI32(bytes, 21);
    AppendI32(bytes, level);
    AppendI32(bytes, declared);
    return bytes + stored;
}

QByteArray zlibOf(const QByteArray& plain)
{
    uLongf size = compressBound(uLong(plain.size()));
    QByteArray packed(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plain.constData()),
              uLong(plain.size()), 9);
    packed.resize(qsizetype(size));
    return packed;
}

TEST_F(LegacyFuzzTest, HostileSizesAreRefused)
{
    const QByteArray bomb = zlibOf(QByteArray(64 * 1024 * 1024, '\0')); // 64 MB of zeros in about 64 KB
    const QByteArray smallBody = zlibOf(QByteArray(100, '\0'));
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"bomb declaring a small body", legacyFile(1, 4096, bomb)},
        {"body larger than allowed", legacyFile(1, std::int32_t(MaxLegacyBodySize + 1), bomb)},
        {"negative body size", legacyFile(0, -5, QByteArray(200, '\0'))},
        {"stored body shorter than declared", legacyFile(0, 1000, QByteArray(200, '\0'))},
        {"stream shorter than declared", legacyFile(2, 100, smallBody.left(smallBody.size() / 2))},
        {"stream longer than declared", legacyFile(2, 50, smallBody)},
        {"wrong version", QByteArray("Dorvanta\x16\0\0\0", 12) + QByteArray(200, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(exercise(c.bytes, false));
    }

    // A library block that promises two billion records and a record block of
    // size zero: the walk ends, nothing is reserved for the promise.
    QByteArray block;
    for (int i = 0; i < 5; ++i)
        AppendI32(block, 0);
    block.append(QByteArray(38, ' '));
    AppendI32(block, 0x7FFFFFFF);
    AppendI32(block, 0);
    QByteArray zeroSized = block;
    AppendI32(zeroSized, 0);
    zeroSized.append(QByteArray(200, '\0'));
    TDVALib lib;
    lib.LibName = path(QStringLiteral("count.dvl"));
    writeFile(lib.LibName, legacyFile(0, std::int32_t(zeroSized.size()), zeroSized));
    ASSERT_TRUE(lib.Open());
    EXPECT_EQ(lib.RecordCount(), 0);
}

} // namespace
