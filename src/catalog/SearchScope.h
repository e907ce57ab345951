#pragma once

#include <QString>

namespace dv {

class TDVLTreeModel;

// What the scope tree's check boxes ask the search to cover.
struct TSearchScope {
    bool none = false; // nothing checked: there is nothing to search
    QString files;     // the criteria's `files`: empty for every library (the root checked)
};

// The scope of a tree with check boxes. An empty `files` means every
// library to the engine, so a tree with nothing checked must not be turned
// into one: it is reported as `none`.
TSearchScope SearchScopeOf(const TDVLTreeModel& tree);

} // namespace dv
