/*
 * Covers reading a skin's Set.ini. ParseBoardShowSet takes raw bytes and keeps only the first Set
 * section, matching keys regardless of case and keeping the first value of a repeated key. Missing
 * or non-numeric values leave TBoardShowSet's defaults, and ReadBoardShowSet does the same from a
 * file path. Further cases cover name encodings and the length cap, the three-number BGColor text,
 * skin file paths and move sound file names.
 */
#include "presentation/BoardShowSet.h"
#include "presentation/SkinFiles.h"

#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

TEST(BoardShowSet, ReadsEveryKeyOfTheSetSection)
{
    // Keys in [Other] are ignored, pieceleft matches PieceLeft regardless of case, and the spaces
    // around the Name value are trimmed.
    const QByteArray ini = "; a skin\r\n"
                           "[Other]\r\nPieceLeft=99\r\n"
                           "[set]\r\n"
                           "Name = 木纹棋盘 \r\n"
                           "pieceleft=17\r\nPieceTop=33\r\nPieceWidth=54\r\nPieceHeight=55\r\n"
                           "BGColor=1,2,3\r\nBGType=4\r\nFormWidth=800\r\nFormHeight=600\r\n"
                           "PanelWidth=560\r\nType=1\r\n"
                           "PieceLeft=1\r\n" // a repeated key: the first one counts
                           "[Set]\r\nPieceTop=1\r\n"; // so does the first section
    const TBoardShowSet set = ParseBoardShowSet(ini);
    EXPECT_EQ(set.Name, QStringLiteral("木纹棋盘"));
    EXPECT_EQ(set.PieceLeft, 17);
    EXPECT_EQ(set.PieceTop, 33);
    EXPECT_EQ(set.PieceWidth, 54);
    EXPECT_EQ(set.PieceHeight, 55);
    // The three numbers 1,2,3 pack as 1 + 2*256 + 3*65536.
    EXPECT_EQ(set.BGColor, 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(set.BGType, 4);
    EXPECT_EQ(set.FormWidth, 800);
    EXPECT_EQ(set.FormHeight, 600);
    EXPECT_EQ(set.PanelWidth, 560);
    EXPECT_EQ(set.Type, 1);
}

TEST(BoardShowSet, MissingOrBadValuesKeepTheirDefaults)
{
    struct Case {
        QByteArray ini;
        const char* why;
    };
    const Case cases[] = {
        {"", "empty file"},
        {"[Other]\nPieceLeft=5\n", "no Set section"},
        {"[Set]\nPieceLeft=abc\nPieceTop=12px\nType=\nBGColor=1,2\n", "values that are not numbers"},
        {"PieceLeft=5\n[Set]\n", "a key before any section"},
    };
    // The whole struct is compared, so no field may take a stray value from a bad case.
    for (const Case& c : cases)
        EXPECT_EQ(ParseBoardShowSet(c.ini), TBoardShowSet{}) << c.why;

    QTemporaryDir dir;
    // A file that does not exist gives the defaults rather than an error.
    EXPECT_EQ(ReadBoardShowSet(dir.filePath(QStringLiteral("Set.ini"))), TBoardShowSet{}) << "missing file";
}

TEST(BoardShowSet, NameEncodings)
{
    const QString name = QStringLiteral("默认棋盘");
    QStringEncoder gbk("GBK");
    // Without a GBK codec in the Qt build, the GBK case cannot be built at all.
    ASSERT_TRUE(gbk.isValid());
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    struct Case {
        QByteArray ini;
        const char* why;
    };
    const Case cases[] = {
        {"[Set]\r\nName=" + name.toUtf8() + "\r\n", "UTF-8"},
        {"\xEF\xBB\xBF[Set]\r\nName=" + name.toUtf8() + "\r\n", "UTF-8 with a byte-order mark"},
        {"[Set]\r\nName=" + QByteArray(gbk(name)) + "\r\n", "GBK from a Windows skin"},
        {"\xFF\xFE" + QByteArray(utf16(QStringLiteral("[Set]\r\nName=") + name + QStringLiteral("\r\n"))),
         "UTF-16LE with a byte-order mark"},
    };
    // Each of the four byte forms must decode to the same name.
    for (const Case& c : cases)
        EXPECT_EQ(ParseBoardShowSet(c.ini).Name, name) << c.why;

    const QByteArray longName = "[Set]\nName=" + QByteArray(130, 'x') + "\n";
    // A 130-character name is cut to MaxSkinNameLength characters.
    EXPECT_EQ(ParseBoardShowSet(longName).Name.size(), MaxSkinNameLength);
}

TEST(BoardShowSet, BGColorTexts)
{
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"255,0,0", 255},
        {"0,255,0", 255 * 256},
        {"0,0,255", 255 * 65536},
        {"236, 226, 206", 236 + 226 * 256 + 206 * 65536},
        {"0,0,0", 0},
        {"255,0", 0},        // two numbers
        {"1,2,3,4", 0},      // four numbers
        {"255,x,0", 0},      // a non-number
        {"255,,0", 0},       // an empty part
        {"", 0},
        {"256,0,0", 256},    // out-of-range parts spill over as the formula says
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBGColor(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(SkinFiles, PathsAndSounds)
{
    struct Case {
        const char* folder;
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/dv/Skins/Default/", "/opt/dv/Skins/Default/Set.ini"},
        {"/opt/dv/Skins/Default", "/opt/dv/Skins/Default/Set.ini"},
        {"/opt/dv/Skins/Default\\", "/opt/dv/Skins/Default/Set.ini"},
        {"/", "/Set.ini"},
        {"", "Set.ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkinFilePath(QString::fromLatin1(c.folder), SkinFile::Settings), QString::fromLatin1(c.expected))
            << c.folder;

    // With no piece, the plain move sound is used, while a black pawn has its own file.
    EXPECT_EQ(MoveSoundFile(NoPiece), QStringLiteral("Pa.WAV"));
    EXPECT_EQ(MoveSoundFile({pkPawn, pcBlack}), QStringLiteral("Pata.WAV"));
    // A cell with only one of its bytes set is empty.
    EXPECT_EQ(MoveSoundFile({pkRook, pcNone}), QStringLiteral("Pa.WAV"));
}
