/*
 * Sets a record header's starting position from a FEN. The text is read into scratch values, and
 * these are copied into the header only after the read succeeds.
 */
#include "FenHeader.h"

#include "Fen.h"
#include "InternalError.h"
#include "XQDataHeader.h"

namespace dv {

bool FENToHeader(const QString& fen, TXQDataHeader& header)
{
    TBoard board = EmptyBoard;
    TPieceColor side = pcRed;
    int noCapture = 0, number = 1;
    try {
        if (!FENToPosition(fen, board, side, noCapture, number))
            return false;
    } catch (const EConvertError&) {
        return false;
    }
    header.board = board;
    header.color = side;
    header.noeatstep = noCapture;
    header.bout = number;
    return true;
}

} // namespace dv
