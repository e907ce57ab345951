/*
 * Checks that the skins shipped in the data folder work as they are. For each skin, the first test
 * reads the settings with ReadBoardShowSet and loads the pictures with TSkinPictures::Load. It
 * then measures the settings and pictures against each other and walks every cell of the piece
 * strip. The second test parses the WAV headers byte by byte. The third test loads the same sounds
 * through QSoundEffect and the program's player, which needs the shared application object from
 * TestApplication first. The ShippedSkins table drives the first two tests.
 */
#include "SkinPictures.h"
#include "presentation/BoardShowSet.h"

#include "presentation/SoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Pairs a skin folder name with the Type its Set.ini must declare; only type 0 skins get the move
// sound check, and only other types get the reserve row check.
struct TShippedSkin {
    const char* name;
    int type;
};

// Three skins of type 0 and one of type 1; a skin folder left out of this table is not checked at
// all.
const TShippedSkin ShippedSkins[] = {
    {"Default", 0}, {"DefaultDeduce", 0}, {"DefaultPreview", 0}, {"DefaultProperty", 1},
};

// Checks a short PCM WAV file: header, format and a data chunk that fits.
void ExpectShortPcmWav(const QString& path)
{
    // Tags every failure below with the file, so the sounds checked one after another can be told
    // apart.
    SCOPED_TRACE(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // 44 bytes is a RIFF header with a 16-byte fmt chunk followed straight by the data chunk
    // header; every fixed offset below assumes that layout, so a file with another chunk between
    // them fails the "data" check.
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    // The RIFF size counts everything after its first 8 bytes, e.g. a 1044-byte file must declare
    // 1036.
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    // Offset 20 is the format tag, where 1 means uncompressed PCM.
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 20), 1) << "PCM";
    // Bytes per second, used below to turn the data length into a duration.
    const quint32 byteRate = qFromLittleEndian<quint32>(wav.constData() + 28);
    EXPECT_EQ(wav.mid(36, 4), "data");
    const quint32 dataBytes = qFromLittleEndian<quint32>(wav.constData() + 40);
    // The data chunk must run exactly to the end of the file, with nothing after it.
    EXPECT_EQ(dataBytes, quint32(wav.size() - 44));
    EXPECT_GT(dataBytes, 0u);
    // Duration is data bytes divided by byte rate, e.g. 22050 bytes at 44100 bytes per second is
    // exactly 0.5 s and already fails.
    EXPECT_LT(double(dataBytes) / byteRate, 0.5) << "a short sound";
    // Not silence.
    int loud = 0;
    // Reads each sample as signed 16-bit little endian, two bytes at a time; the i + 1 bound stops
    // before a lone trailing byte.
    for (qsizetype i = 44; i + 1 < wav.size(); i += 2)
        loud += std::abs(qFromLittleEndian<qint16>(wav.constData() + i)) > 3000;
    // More than 20 samples louder than 3000 in magnitude rules out silence and near silence.
    EXPECT_GT(loud, 20);
}

} // namespace

TEST(DefaultSkins, SettingsPicturesAndLayoutFitTogether)
{
    // The settings and image readers run with the shared application object in place.
    TestApplication();
    for (const TShippedSkin& shipped : ShippedSkins) {
        SCOPED_TRACE(shipped.name);
        // SkinDir ends in a slash, so file names are appended directly.
        const QString dir = SkinDir(QString::fromLatin1(shipped.name));
        const TBoardShowSet set = ReadBoardShowSet(dir + "Set.ini");
        EXPECT_FALSE(set.Name.isEmpty());
        EXPECT_EQ(set.Type, shipped.type);
        // These sizes build every rectangle below, so the checks for this skin stop here if either
        // is not positive.
        ASSERT_GT(set.PieceWidth, 0);
        ASSERT_GT(set.PieceHeight, 0);

        const TSkinPictures skin = TSkinPictures::Load(dir);
        ASSERT_FALSE(skin.board.isNull());
        ASSERT_FALSE(skin.strip.isNull());
        // Load splits the strip into 16 cells side by side, pictures in the top half and masks in
        // the bottom half; uneven sizes would leave pixels outside every cell.
        EXPECT_EQ(skin.strip.width() % 16, 0);
        EXPECT_EQ(skin.strip.height() % 2, 0);
        // A piece picture must fit inside one board cell.
        EXPECT_LE(skin.cellWidth, set.PieceWidth);
        EXPECT_LE(skin.cellHeight, set.PieceHeight);

        // Every cell lies inside the board picture.
        const QRect picture = skin.board.rect();
        // The playing area is 9 columns by 10 rows of cells, starting at PieceLeft, PieceTop.
        EXPECT_TRUE(picture.contains(QRect(set.PieceLeft, set.PieceTop, 9 * set.PieceWidth, 10 * set.PieceHeight)));
        if (shipped.type != 0) {
            // Setup boards also hold the two reserve rows above and below,
            // half a cell to the right, pushed 2 pixels away from the board.
            const int ox = (set.PieceWidth - skin.cellWidth) / 2, oy = (set.PieceHeight - skin.cellHeight) / 2;
            // Rows -2 and -1 lie above the board and rows 10 and 11 below it; the check tries
            // columns 0 and 7 of each.
            for (int row : {-2, -1, 10, 11}) {
                // e.g. row 10 with PieceTop 20, PieceHeight 57 and oy 1 gives y = 1 + 20 + 570 + 2
                // = 593.
                const int y = oy + set.PieceTop + row * set.PieceHeight + (row < 0 ? -2 : 2);
                for (int column : {0, 7}) {
                    const int x = column * set.PieceWidth + set.PieceLeft + set.PieceWidth / 2 + ox;
                    EXPECT_TRUE(picture.contains(QRect(x, y, skin.cellWidth, skin.cellHeight))) << row << "," << column;
                }
            }
        }
        // A second board picture is optional, but when present it must have the same size as
        // Board.bmp.
        if (QFile::exists(dir + "Board2.bmp")) {
            EXPECT_EQ(QImage(dir + "Board2.bmp").size(), skin.board.size());
        }

        // Masks are black or white; wherever a mask is black its picture is
        // white, so the AND step leaves the board untouched there.
        int badMask = 0, visibleOutside = 0, opaque = 0;
        for (int cell = 0; cell < 16; ++cell)
            for (int dy = 0; dy < skin.cellHeight; ++dy)
                for (int dx = 0; dx < skin.cellWidth; ++dx) {
                    // ORing in full alpha makes the comparison see colour bits only, since qRgb
                    // values carry full alpha.
                    const QRgb mask = skin.Mask(cell, dx, dy) | 0xFF000000u;
                    if (mask != qRgb(0, 0, 0) && mask != qRgb(255, 255, 255))
                        ++badMask;
                    else if (mask == qRgb(0, 0, 0) && (skin.Picture(cell, dx, dy) | 0xFF000000u) != qRgb(255, 255, 255))
                        ++visibleOutside;
                    // Counts white mask pixels, where Masked shows the piece picture, over the
                    // first 14 cells only; cells 14 and 15 are kept out of the roundness figure.
                    opaque += cell < 14 && mask == qRgb(255, 255, 255);
                }
        EXPECT_EQ(badMask, 0);
        EXPECT_EQ(visibleOutside, 0);
        // Round pieces: a little under pi/4 of each cell.
        const double coverage = double(opaque) / (14.0 * skin.cellWidth * skin.cellHeight);
        EXPECT_GT(coverage, 0.6);
        EXPECT_LT(coverage, 0.8);
    }
}

TEST(DefaultSkins, SoundsAreShortPcmFilesWithTheirExactNames)
{
    // The move sounds Pa.WAV and Pata.WAV are checked only for type 0 skins; ok.wav and no.wav
    // come from the shared Sounds folder.
    for (const TShippedSkin& shipped : ShippedSkins) {
        if (shipped.type != 0)
            continue;
        const QString dir = SkinDir(QString::fromLatin1(shipped.name));
        // The file name is opened with its exact letter case, so a differently cased file fails
        // where names are case sensitive.
        ExpectShortPcmWav(dir + "Pa.WAV");
        ExpectShortPcmWav(dir + "Pata.WAV");
    }
    ExpectShortPcmWav(DataDir() + "/Sounds/ok.wav");
    ExpectShortPcmWav(DataDir() + "/Sounds/no.wav");
}

TEST(DefaultSkins, SoundsDecodeForThePlayer)
{
    // QSoundEffect needs the application object before it can load anything.
    TestApplication();
    const QStringList files = {SkinDir("Default") + "Pa.WAV", SkinDir("Default") + "Pata.WAV",
                               DataDir() + "/Sounds/ok.wav", DataDir() + "/Sounds/no.wav"};
    for (const QString& path : files) {
        QSoundEffect effect;
        effect.setSource(QUrl::fromLocalFile(path));
        (void)QTest::qWaitFor([&effect] { return effect.status() != QSoundEffect::Loading
                                           && effect.status() != QSoundEffect::Null; }, 5000);
        // Loading runs asynchronously, so the wait above ends once the status leaves Loading and
        // Null, or after 5 seconds; a file still loading then fails here as not Ready.
        EXPECT_EQ(effect.status(), QSoundEffect::Ready) << path.toStdString();
        // The program's player takes them too, and a missing file, without a word.
        PlaySoundFile(path);
    }
    // A missing file must pass through PlaySoundFile without stopping the test.
    PlaySoundFile(DataDir() + "/Sounds/missing.wav");
    // Gives the event loop 50 ms to run any playback work started above.
    QTest::qWait(50);
}
