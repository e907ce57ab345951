// Writes the program's own default skins, sounds and icon into a data folder:
//   skingen <data folder>      (e.g. skingen data)
// The results are committed; run this again only to change their look.

#include "AppIcon.h"
#include "BoardPainter.h"
#include "PiecePainter.h"
#include "Quantize.h"
#include "SkinDesign.h"
#include "SoundSynth.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <cstdio>

using namespace dv::skingen;

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// 8-bit BMPs: a third of the 24-bit size, and the few colours of wood, ink
// and pieces survive the palette well. Pure white and black stay exact: they
// are the transparent colour and the mask.
bool WriteBmp(const QString& path, const QImage& image)
{
    const QImage indexed = ToIndexed8(image, {qRgb(255, 255, 255), qRgb(0, 0, 0)});
    if (indexed.save(path, "BMP"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

QByteArray SetIni(const TSkinDesign& design)
{
    QString text;
    QTextStream out(&text);
    out << "[Set]\r\n"
        << "Name=" << design.displayName << "\r\n"
        << "PieceLeft=" << design.PieceLeft() << "\r\n"
        << "PieceTop=" << design.PieceTop() << "\r\n"
        << "PieceWidth=" << design.cell << "\r\n"
        << "PieceHeight=" << design.cell << "\r\n"
        << "BGColor=" << design.bgColor << "\r\n"
        << "BGType=0\r\n"
        << "FormWidth=0\r\n"
        << "FormHeight=0\r\n"
        << "PanelWidth=0\r\n"
        << "Type=" << design.type << "\r\n";
    out.flush();
    return text.toUtf8();
}

bool WriteSkin(const QDir& skins, const TSkinDesign& design)
{
    if (!skins.mkpath(design.folder))
        return false;
    const QDir dir(skins.filePath(design.folder));
    bool ok = WriteFile(dir.filePath("Set.ini"), SetIni(design))
        && WriteBmp(dir.filePath("Board.bmp"), PaintBoard(design, false))
        && WriteBmp(dir.filePath("Piece.bmp"), PaintPieceStrip(design));
    if (ok && design.upsideDownBoard)
        ok = WriteBmp(dir.filePath("Board2.bmp"), PaintBoard(design, true));
    // Setup boards make no move sounds.
    if (ok && design.type == 0)
        ok = WriteFile(dir.filePath("Pa.WAV"), MoveSoundWav()) && WriteFile(dir.filePath("Pata.WAV"), CaptureSoundWav());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // fonts need a GUI application
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen <data folder>\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    if (!data.mkpath("Skins") || !data.mkpath("Sounds")) {
        std::fprintf(stderr, "cannot create folders in %s\n", argv[1]);
        return 1;
    }
    const QDir skins(data.filePath("Skins"));
    for (const TSkinDesign& design : SkinDesigns())
        if (!WriteSkin(skins, design))
            return 1;
    const QDir sounds(data.filePath("Sounds"));
    if (!WriteFile(sounds.filePath("ok.wav"), OkSoundWav()) || !WriteFile(sounds.filePath("no.wav"), NoSoundWav()))
        return 1;
    if (!data.mkpath("Icons"))
        return 1;
    for (const int size : AppIconSizes) {
        const QString path = data.filePath(QStringLiteral("Icons/dorvanta-%1.png").arg(size));
        if (!PaintAppIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
