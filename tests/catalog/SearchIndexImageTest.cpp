// The entries' image beside the index: it gives exactly what the index file
// gives, only while that file is unchanged, and never anything when damaged.

#include "SearchCorpus.h"

#include "catalog/SearchIndexImage.h"
#include "catalog/SearchPostings.h"

#include "formats/LittleEndian.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace dv;
using namespace dv::test;

namespace {

// A conversion that changes something, so that kept script forms show.
QString upper(const QString& text) { return text.toUpper(); }

// Collects what a reader delivers, so that an image load and an index load can be compared field
// by field.
struct TLoaded {
    std::vector<std::pair<QString, QUuid>> groups;
    TIndexEntries entries;
};

// The group callback numbers groups by order of arrival, so both loads number them the same way.
// The lambdas capture `loaded` by reference, so it must outlive every use of the reader.
TSearchIndexReader readerInto(TLoaded& loaded)
{
    TSearchIndexReader reader;
    reader.group = [&loaded](const QString& name, const QUuid& guid) {
        loaded.groups.emplace_back(name, guid);
        return int(loaded.groups.size()) - 1;
    };
    reader.entry = [&loaded](std::unique_ptr<TRecordIndexEntry> e) { loaded.entries.push_back(std::move(e)); };
    return reader;
}

// Script fields, from RedScript up to FieldCount, are compared only when `scripts` is set, because
// a load under another conversion does not keep them.
void expectSameEntries(const TIndexEntries& actual, const TIndexEntries& expected, bool scripts)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        const TRecordIndexEntry& a = *actual[i];
        const TRecordIndexEntry& e = *expected[i];
        ASSERT_EQ(a.library, e.library) << i;
        ASSERT_EQ(QByteArray(a.guid, 16), QByteArray(e.guid, 16)) << i;
        // Compared by address, so both loads must hand out the same object for the same starting
        // board.
        ASSERT_EQ(a.initial.get(), e.initial.get()) << i;
        ASSERT_EQ(std::tuple(a.recordtype, a.result, a.ecco, a.maxDepth),
                  std::tuple(e.recordtype, e.result, e.ecco, e.maxDepth)) << i;
        ASSERT_TRUE(a.lines == e.lines) << i;
        for (int f = 0; f < (scripts ? int(TEntryTexts::FieldCount) : int(TEntryTexts::RedScript)); ++f)
            ASSERT_EQ(a.texts.Get(TEntryTexts::TField(f)), e.texts.Get(TEntryTexts::TField(f))) << i << " field " << f;
    }
}

class SearchIndexImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three libraries; the second starts from another position and one
        // record holds a line too long for the packed form.
        auto records = MakeSearchCorpus(MasterGames(), 120, 7, 5);
        for (size_t i = 0; i < records.size(); ++i) {
            // Records 7, 47 and 87 have square (4,9) emptied, so they start from a position other
            // than the initial board.
            if (i % 40 == 7)
                records[i].header.board.at(4, 9) = TPiece{};
            // The library number is i / 40: records 0 to 39, 40 to 79 and 80 to 119 fall in
            // libraries 0, 1 and 2.
            auto e = std::make_unique<TRecordIndexEntry>(MakeIndexEntry(records[i].header, *records[i].root, int(i / 40)));
            DeriveIndexTexts(*e, upper);
            written.push_back(std::move(e));
        }
        QByteArray longLines;
        // The bytes 0x01 0x09, read little-endian, give 0x0901 = 2305, and each move then takes
        // two bytes, all 0x05.
        longLines.append(char(0x01)).append(char(0x09)); // 2305 moves
        longLines.append(QByteArray(2 * 2305, '\x05'));
        written[3]->lines = TIndexLines(longLines);
        names = {QStringLiteral("a.dvl"), QStringLiteral("sub/b.dvl"), QStringLiteral("{GUID}")};
        guids = {QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()};
        index = dir.filePath(QStringLiteral("DVARecord.idx"));
        ASSERT_TRUE(SaveSearchIndex(index, written, names, guids));
        // The image is saved after the index and is tagged with the conversion name "upper"; loads
        // that pass another name get no script forms.
        ASSERT_TRUE(SaveSearchIndexImage(index, QStringLiteral("upper"), written, names, guids));
        LoadSearchIndex(index, readerInto(fromIndex));
        // Entries read from the index carry no script forms, so they are derived with the same
        // conversion before being compared with what the image kept.
        for (auto& e : fromIndex.entries)
            DeriveIndexTexts(*e, upper);
        ASSERT_EQ(fromIndex.entries.size(), written.size());
    }

    QByteArray imageBytes() const
    {
        QFile f(SearchIndexImagePath(index));
        // Gives an empty array when there is no image, so a test can tell that the image is
        // missing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeImage(const QByteArray& bytes) const
    {
        QFile f(SearchIndexImagePath(index));
        // Truncate, so that a shorter damaged image leaves none of the old bytes at its end.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir;
    QString index;
    TIndexEntries written;
    std::vector<QString> names;
    std::vector<QUuid> guids;
    TLoaded fromIndex;
};

} // namespace

TEST_F(SearchIndexImage, GivesWhatTheIndexFileGives)
{
    TLoaded fromImage;
    bool scriptsKept = false;
    std::uint64_t digest = 0;
    // The name matches the one saved, so the script forms come back kept, and the digest equals
    // the one computed from the index file's entries.
    ASSERT_TRUE(LoadSearchIndexImage(index, QStringLiteral("upper"), 2, readerInto(fromImage), scriptsKept, digest));
    EXPECT_TRUE(scriptsKept);
    EXPECT_EQ(digest, IndexPositionsDigest(fromIndex.entries));
    EXPECT_EQ(fromImage.groups, fromIndex.groups);
    expectSameEntries(fromImage.entries, fromIndex.entries, true);
    // Entry 3's overlong line list comes back in its raw form, not packed.
    EXPECT_TRUE(fromImage.entries[3]->lines.Raw());
    EXPECT_NE(fromImage.entries[7]->RedScript(), fromImage.entries[7]->Red()) << "the kept script forms";

    // Another conversion: the entries come, their script forms must be made again.
    TLoaded other;
    // Under another conversion name, or under none, the entries still load (the call succeeds),
    // but scriptsKept is false.
    ASSERT_TRUE(LoadSearchIndexImage(index, QStringLiteral("lower"), 2, readerInto(other), scriptsKept, digest));
    EXPECT_FALSE(scriptsKept);
    ASSERT_TRUE(LoadSearchIndexImage(index, QString(), 2, readerInto(other), scriptsKept, digest));
    EXPECT_FALSE(scriptsKept);
}

TEST_F(SearchIndexImage, IsUsedOnlyWhileTheIndexFileIsTheOneItWasMadeFor)
{
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray original = file.readAll();
    const QDateTime time = file.fileTime(QFileDevice::FileModificationTime);
    bool scriptsKept = false;
    std::uint64_t digest = 0;
    // Changed near its start, same size and time; then only its time.
    QByteArray changed = original;
    // Flipping one bit keeps the size. In the first pass the old modification time is restored, so
    // only the content differs; the second pass writes the original bytes with the time moved one
    // second.
    changed[2000] = char(changed[2000] ^ 0x40);
    for (const QByteArray& bytes : {changed, original}) {
        ASSERT_TRUE(file.seek(0));
        ASSERT_EQ(file.write(bytes), bytes.size());
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(bytes == original ? time.addSecs(1) : time, QFileDevice::FileModificationTime));
        TLoaded loaded;
        EXPECT_FALSE(LoadSearchIndexImage(index, QStringLiteral("upper"), 2, readerInto(loaded), scriptsKept, digest));
        // A refused image delivers nothing, not even the groups read before the check failed.
        EXPECT_TRUE(loaded.entries.empty() && loaded.groups.empty());
    }
    file.close();
    // With the index file gone, the image alone is refused.
    QFile::remove(index);
    TLoaded loaded;
    EXPECT_FALSE(LoadSearchIndexImage(index, QStringLiteral("upper"), 2, readerInto(loaded), scriptsKept, digest));

    // Texts with a zero character read back cut from the index file: no image then.
    written[5]->texts.Set(QStringLiteral("a") + QChar(0) + QStringLiteral("b"), {}, {}, {});
    ASSERT_TRUE(SaveSearchIndex(index, written, names, guids));
    EXPECT_FALSE(SaveSearchIndexImage(index, QStringLiteral("upper"), written, names, guids));
    EXPECT_FALSE(QFile::exists(SearchIndexImagePath(index)));
}

TEST_F(SearchIndexImage, DamagedOrTruncatedImagesGiveNothing)
{
    const QByteArray made = imageBytes();
    ASSERT_GT(made.size(), 10000);
    // A fixed seed makes each round's damage the same on every run.
    std::mt19937 rng(2026);
    const auto at = [&](qsizetype size) { return qsizetype(rng() % std::uint32_t(size)); };
    for (int round = 0; round < 200; ++round) {
        QByteArray damaged = made;
        switch (round % 4) {
        case 0: damaged.truncate(at(made.size())); break;
        case 1: damaged[at(made.size())] ^= char(1 + rng() % 255); break;
        case 2: // a size made huge
            // The four bytes go somewhere from offset 40 to eight bytes before the end, with a
            // value from 0x7FFFFFE1 to 0x7FFFFFF0.
            PutI32(damaged.data() + 40 + at(made.size() - 48), std::int32_t(0x7FFFFFF0 - rng() % 16));
            break;
        default: damaged.append(QByteArray(1 + at(64), 'x')); break;
        }
        // Truncation always shortens the image and a XOR by 1 to 255 always changes a byte; only
        // the size write can leave the bytes as they were.
        if (damaged == made)
            continue;
        writeImage(damaged);
        TLoaded loaded;
        bool scriptsKept = false;
        std::uint64_t digest = 0;
        EXPECT_FALSE(LoadSearchIndexImage(index, QStringLiteral("upper"), 2, readerInto(loaded), scriptsKept, digest))
            << "round " << round;
        EXPECT_TRUE(loaded.entries.empty() && loaded.groups.empty()) << "round " << round;
    }
}
