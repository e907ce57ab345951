// Damaged and random input for the two readers: every case must end with one
// of the reader's result codes, never a crash, a read out of bounds (run
// under AddressSanitizer) or a stack overflow, and whatever was read must be
// safe to hand to the record manager.

#include "FormatTestSupport.h"

#include "formats/XQDVFFile.h"
#include "formats/XQDVRFile.h"
#include "record/MoveManage.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <random>

using namespace dv;
using namespace dv::test;

namespace {

constexpr int TreeStart = 20 + 2194;

// A few valid files of each format: small and larger records, with
// comments, variations and selections.
std::vector<std::pair<TXQDataHeader, std::unique_ptr<TMoveNode>>> sampleRecords()
{
    std::vector<std::pair<TXQDataHeader, std::unique_ptr<TMoveNode>>> records;
    for (unsigned seed : {3u, 5u, 8u}) {
        auto root = NewRootNode();
        buildRandomTree(*root, seed, int(seed) * 6, 3, 4);
        records.emplace_back(filledHeader(int(seed)), std::move(root));
    }
    return records;
}

class TMutator {
public:
    explicit TMutator(unsigned seed) : m_random(seed) {}

    int below(int n) { return n <= 0 ? 0 : int(m_random() % unsigned(n)); }

    // One to a few damages, most of them where the structure is (from
    // `hot` on), the rest anywhere.
    QByteArray mutate(QByteArray bytes, int hot, const QByteArray& alphabet)
    {
        const int damages = 1 + below(4);
        for (int d = 0; d < damages && !bytes.isEmpty(); ++d) {
            const int from = below(4) == 0 ? 0 : std::min(hot, int(bytes.size()) - 1);
            const int at = from + below(int(bytes.size()) - from);
            switch (below(6)) {
            case 0: // flip bits
                bytes[at] = char(bytes[at] ^ (1 << below(8)));
                break;
            case 1: // a byte from the alphabet of the format
                bytes[at] = alphabet[below(int(alphabet.size()))];
                break;
            case 2: // cut off
                bytes.truncate(at);
                break;
            case 3: // insert
                bytes.insert(at, alphabet[below(int(alphabet.size()))]);
                break;
            case 4: // remove a run
                bytes.remove(at, 1 + below(16));
                break;
            case 5: { // an extreme 32-bit number (lengths, versions)
                static const std::int32_t extremes[] = {-1, 0x7FFFFFFF, int(0x80000000), 0x02000001, 0x01000000, 255};
                if (at + 4 <= bytes.size())
                    bytes.replace(at, 4, le32(extremes[below(6)]));
                break;
            }
            }
        }
        return bytes;
    }

    QByteArray randomBytes(const QByteArray& alphabet)
    {
        QByteArray bytes(below(4096), '\0');
        for (char& c : bytes)
            c = alphabet[below(int(alphabet.size()))];
        return bytes;
    }

private:
    std::mt19937 m_random;
};

QByteArray allBytes()
{
    QByteArray bytes(256, '\0');
    for (int i = 0; i < 256; ++i)
        bytes[i] = char(i);
    return bytes;
}

// The reader's answer and what a record manager makes of the result.
template <class Load>
void checkCase(Load load, const QByteArray& bytes, int& accepted)
{
    TMoveManage record;
    record.KeepsUndo = false;
    const TXQFileResult result = load(bytes, record.header, record.rootmovenode());
    ASSERT_TRUE(result == xrOK || result == xrFormatError || result == xrVersionTooNew)
        << "unexpected result " << int(result);
    accepted += result == xrOK;
    ASSERT_NO_THROW(record.ValidateTree());
    ASSERT_NO_THROW(record.GetCurrentFEN());
}

TXQFileResult loadDvr(const QByteArray& bytes, TXQDataHeader& header, TMoveNode& root)
{
    return TXQDVRFile().LoadFromBytes(bytes, header, root);
}

// A record read from damaged data, once its moves are checked, writes and
// reads back to the same record.
void checkDvrRewrite(const QByteArray& bytes)
{
    TMoveManage first, second;
    first.KeepsUndo = second.KeepsUndo = false;
    if (loadDvr(bytes, first.header, first.rootmovenode()) != xrOK)
        return;
    first.ValidateTree();
    const QByteArray again = TXQDVRFile().SaveToBytes(first.header, first.rootmovenode());
    ASSERT_EQ(loadDvr(again, second.header, second.rootmovenode()), xrOK);
    second.ValidateTree();
    QString why;
    ASSERT_TRUE(sameTree(first.rootmovenode(), second.rootmovenode(), &why)) << why.toStdString();
}

} // namespace

TEST(FormatFuzz, DamagedDvrStreams)
{
    QList<QByteArray> valid;
    TXQDVRFile writer;
    for (const auto& [header, root] : sampleRecords())
        valid << writer.SaveToBytes(header, *root);
    TMutator mutator(20240601);
    const QByteArray alphabet = allBytes();
    int accepted = 0;
    for (int i = 0; i < 6000; ++i) {
        const QByteArray& base = valid[i % valid.size()];
        const QByteArray damaged = mutator.mutate(base, TreeStart, alphabet);
        checkCase(loadDvr, damaged, accepted);
        checkDvrRewrite(damaged);
        if (HasFatalFailure())
            FAIL() << "case " << i;
    }
    for (int i = 0; i < 1000; ++i)
        checkCase(loadDvr, valid[i % valid.size()].left(mutator.below(int(valid[i % valid.size()].size()))), accepted);
    for (int i = 0; i < 1000; ++i)
        checkCase(loadDvr, mutator.randomBytes(alphabet), accepted);
    // The mutations must leave a share of readable files, or they test nothing
    // beyond the preamble check.
    EXPECT_GT(accepted, 1000);
}

TEST(FormatFuzz, DamagedDvfDocuments)
{
    QList<QByteArray> valid;
    for (const auto& [header, root] : sampleRecords()) {
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        TXQDVFFile().SaveToStream(stream, header, *root);
        valid << stream.data();
    }
    TMutator mutator(77);
    static const char characters[] = "<>/\"'=&;![]- \r\n\t0123456789abcdefxyzMoveselndbrach\x00\x01\xFF\xC3\xA9";
    const QByteArray alphabet(characters, sizeof characters - 1);
    int accepted = 0;
    auto load = [](const QByteArray& bytes, TXQDataHeader& header, TMoveNode& root) {
        return TXQDVFFile().LoadFromBytes(bytes, header, root);
    };
    for (int i = 0; i < 3000; ++i) {
        const QByteArray& base = valid[i % valid.size()];
        checkCase(load, mutator.mutate(base, int(base.indexOf("<MoveList>")), alphabet), accepted);
        if (HasFatalFailure())
            FAIL() << "case " << i;
    }
    for (int i = 0; i < 500; ++i)
        checkCase(load, mutator.randomBytes(alphabet), accepted);
    // Runs of nested elements anywhere, closed or not, from one level to
    // tens of thousands.
    static const int depths[] = {1, 2, 8, 70, 5000, 70000};
    for (int i = 0; i < 120; ++i) {
        QByteArray bytes = valid[i % valid.size()];
        const int depth = depths[mutator.below(int(std::size(depths)))];
        QByteArray run = QByteArray("<a>").repeated(depth);
        if (mutator.below(2) == 0)
            run += QByteArray("x</a>").repeated(depth);
        bytes.insert(mutator.below(int(bytes.size())), run);
        checkCase(load, bytes, accepted);
        if (HasFatalFailure())
            FAIL() << "nesting case " << i;
    }
    EXPECT_GT(accepted, 100);
}
