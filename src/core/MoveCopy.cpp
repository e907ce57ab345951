/*
 * Copies the six move members (squares, pieces, name, comment) one by one into the target node and
 * leaves its other members as they were.
 */
#include "MoveCopy.h"

namespace dv {

void CopyMove(TMoveNode& to, const TMoveNode& from)
{
    to.from = from.from;
    to.to = from.to;
    to.current = from.current;
    to.captured = from.captured;
    to.name = from.name;
    to.comment = from.comment;
}

} // namespace dv
