#pragma once

#include "Board.h"

#include <QString>

class QRegularExpression;

namespace dv {

extern const QString InitialFEN;

// The FEN of a position; a side of pcNone writes " w". A corrupted cell
// raises EInternalError.
QString PositionToFEN(const TBoard& board, TPieceColor side, int noCaptureCount, int moveNumber);

// Reads straight into the caller's values. On failure the board may be
// cleared or partly filled while side and counters keep their old values;
// callers that must keep their position read into a scratch copy. A counter
// that is not a decimal number raises EConvertError. An empty text reads
// InitialFEN.
bool FENToPosition(const QString& fen, TBoard& board, TPieceColor& side, int& noCaptureCount,
                   int& moveNumber);

// Ten rank groups at the start of a text; user-typed or imported FEN text is
// searched with it before it is read.
const QRegularExpression& FENBoardPattern();

} // namespace dv
