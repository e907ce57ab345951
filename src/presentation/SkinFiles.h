#pragma once

#include "core/Piece.h"

#include <QString>

namespace dv {

// The files of a skin folder, with the exact case the program ships them in.
namespace SkinFile {
inline const QString Settings = QStringLiteral("Set.ini");
inline const QString Board = QStringLiteral("Board.bmp");
inline const QString BoardUpsideDown = QStringLiteral("Board2.bmp");
inline const QString Pieces = QStringLiteral("Piece.bmp");
inline const QString ArrowCursor = QStringLiteral("Arrow.cur");
inline const QString ArrowAnimated = QStringLiteral("Arrow.ani");
inline const QString HandCursor = QStringLiteral("HandPoint.cur");
inline const QString HandAnimated = QStringLiteral("HandPoint.ani");
inline const QString MoveSound = QStringLiteral("Pa.WAV");
inline const QString CaptureSound = QStringLiteral("Pata.WAV");
} // namespace SkinFile

// A file of a skin folder. The folder text may end in a slash or in the
// backslash that stored settings carry.
QString SkinFilePath(const QString& skinPath, const QString& fileName);

// The sound of a move by what stood on its target square before it.
inline const QString& MoveSoundFile(TPiece targetBefore)
{
    return isEmpty(targetBefore) ? SkinFile::MoveSound : SkinFile::CaptureSound;
}

} // namespace dv
