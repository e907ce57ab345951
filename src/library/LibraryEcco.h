#pragma once

#include "DVLrw.h"

#include <functional>

namespace dv {

// What working out the opening codes of a library did.
struct TLibraryEccoCounts {
    int records = 0; // records looked at
    int changed = 0; // records whose stored code changed
    int failed = 0;  // records that did not read or could not be rewritten
    bool cancelled = false;
};

struct TLibraryEccoOptions {
    // After every record: records done and records in all.
    std::function<void(int done, int total)> progress;
    // Asked after every record; true stops there (the records done so far
    // keep their new codes).
    std::function<bool()> cancelled;
};

// Works out the opening code of every record of a library open for writing
// anew, with the installed classifier, as saving a record does, and rewrites
// the stored header of each record whose code changed in place: moves, GUID
// and order stay. A record that does not read stays as it is.
TLibraryEccoCounts ClassifyLibraryRecords(TDVL& library, const TLibraryEccoOptions& options = {});

} // namespace dv
