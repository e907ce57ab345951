#pragma once

#include "DVLrw.h"

#include <functional>

namespace dv {

// How long a command waits for another program to finish with a library
// before it gives up: enough for another command's short write, short
// enough that a user is told soon when a long one runs.
constexpr int LibraryWaitMs = 5000;

// Opens the library as TDVL::Open does, waiting while another opener holds
// it (HeldByAnother): it tries again every tenth of a second for up to
// `waitMs`, calling `waiting` with the time waited so far before each try;
// `waiting` answering false gives up at once. Every other failure (a missing
// or damaged file) is answered at once. After a failure the library's
// HeldByAnother says whether it was still held.
TDVLStatus OpenLibraryWaiting(TDVL& library, bool create, int waitMs,
                              const std::function<bool(int waitedMs)>& waiting = {});

} // namespace dv
