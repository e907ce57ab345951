#include "FormatTestSupport.h"

#include "formats/XQDVFFile.h"
#include "formats/XQDVRFile.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

struct Record {
    TXQDataHeader header;
    std::unique_ptr<TMoveNode> root = NewRootNode();
};

Record randomRecord(unsigned seed, bool fullWidthTexts)
{
    Record r;
    r.header = filledHeader(int(seed), fullWidthTexts);
    buildRandomTree(*r.root, seed, 60 + int(seed % 40));
    return r;
}

Record throughDvr(const Record& in)
{
    Record out;
    TXQDVRFile dvr;
    EXPECT_EQ(dvr.LoadFromBytes(dvr.SaveToBytes(in.header, *in.root), out.header, *out.root), xrOK);
    return out;
}

Record throughDvf(const Record& in)
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    TXQDVFFile dvf;
    EXPECT_EQ(dvf.SaveToStream(stream, in.header, *in.root), xrOK);
    stream.seek(0);
    Record out;
    EXPECT_EQ(dvf.LoadFromStream(stream, out.header, *out.root), xrOK);
    return out;
}

// DVF comments come back with "]]>" broken up; everything else is kept.
void breakCdataEnds(TMoveNode& root)
{
    ForEachNode(root, [](TMoveNode& node) { node.comment.replace(QStringLiteral("]]>"), QStringLiteral("] ]>")); });
}

void expectSameTree(const TMoveNode& a, const TMoveNode& b)
{
    QString why;
    EXPECT_TRUE(sameTree(a, b, &why)) << why.toStdString();
}

} // namespace

TEST(RoundTrip, DvrKeepsEveryField)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const Record in = randomRecord(seed, seed % 2 == 0);
        const Record out = throughDvr(in);
        EXPECT_EQ(differingFields(out.header, in.header), QStringList()) << seed;
        expectSameTree(*out.root, *in.root);
    }
}

TEST(RoundTrip, DvfKeepsEveryFieldItCarries)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const Record in = randomRecord(seed, false);
        const Record out = throughDvf(in);
        EXPECT_EQ(differingFields(out.header, in.header), QStringList({"guid", "script", "datemodified"})) << seed;
        breakCdataEnds(*in.root);
        expectSameTree(*out.root, *in.root);
    }
}

TEST(RoundTrip, DvrThroughDvfAndBackKeepsWhatBothCarry)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const Record in = randomRecord(seed, true);
        const Record first = throughDvr(in);
        Record back = throughDvr(throughDvf(first));
        // The XML form carries neither identity nor script nor the
        // modification time; the binary form then writes a fresh GUID.
        EXPECT_EQ(differingFields(back.header, in.header), QStringList({"guid", "script", "datemodified"})) << seed;
        EXPECT_FALSE(back.header.guid.isEmpty());
        breakCdataEnds(*first.root);
        expectSameTree(*back.root, *first.root);
    }
}

TEST(RoundTrip, StartPositionsOtherThanTheInitialOne)
{
    Record in;
    InitHeader(in.header);
    in.header.board = EmptyBoard;
    in.header.board.at(4, 0) = {pkKing, pcBlack};
    in.header.board.at(3, 9) = {pkKing, pcRed};
    in.header.board.at(0, 5) = {pkRook, pcRed};
    in.header.color = pcBlack;
    in.header.bout = 31;
    addMove(*in.root, 4, 0, 4, 1);
    const Record dvr = throughDvr(in);
    EXPECT_EQ(differingFields(dvr.header, in.header), QStringList({"guid"}));
    const Record dvf = throughDvf(in);
    EXPECT_EQ(differingFields(dvf.header, in.header), QStringList({"datemodified"}));
    expectSameTree(*dvf.root, *in.root);
}

// Every field of the header table is either kept by a format or on the
// format's list of fields it does not store: a field added to the header
// and forgotten by a format fails here, and so does a list that says less
// or more than the format does.
TEST(RoundTrip, EachFormatKeepsEveryFieldOfTheTableItStores)
{
    const struct {
        const char* format;
        Record (*through)(const Record&);
        QStringList notStored;
    } formats[] = {
        {"DVR", throughDvr, {"noeatstep"}},
        {"DVF", throughDvf, {"guid", "script", "datemodified"}},
    };
    for (const auto& format : formats) {
        for (const THeaderField& field : HeaderFields()) {
            if (field.kind == THeaderFieldKind::Fen)
                continue;
            const QString name = QString::fromLatin1(field.scriptName);
            SCOPED_TRACE(std::string(format.format) + " " + field.scriptName);
            Record in;
            InitHeader(in.header);
            in.header.board = InitialBoard;
            changeField(in.header, field);
            const Record out = format.through(in);
            EXPECT_EQ(sameField(out.header, in.header, field), !format.notStored.contains(name));
        }
    }
}
