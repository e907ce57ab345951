#pragma once

#include "record/MoveManage.h"

#include <QString>

#include <functional>

namespace dv {

// How a split went: the records written, and those the library refused
// (a full disk, a library that cannot grow), which the command reports
// instead of its success message.
struct TSplitResult {
    bool opened = false; // the library could be opened (or created) for writing
    int added = 0;
    int failed = 0;
};

// Writes every line of the record (each path from the root to a leaf) as a
// record without variations into the library `libraryPath`, created when
// missing. Each gets the record's header without navigation state, result 0
// and its own GUID; a record from the standard start is titled after the
// opening of its line, and a line without a known opening keeps the
// record's own title. `step` runs after each line (the window keeps its
// events going there).
TSplitResult SplitIntoLibrary(const TMoveManage& record, const QString& libraryPath, TLanguage language,
                              const std::function<void()>& step = {});

} // namespace dv
