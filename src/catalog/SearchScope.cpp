/*
 * Maps the tree's checks to a scope: a checked root means all, else the checked paths or none.
 */
#include "SearchScope.h"

#include "DVLTreeModel.h"

namespace dv {

TSearchScope SearchScopeOf(const TDVLTreeModel& tree)
{
    if (tree.Root().checked)
        return {};
    TSearchScope scope;
    scope.files = tree.GetCheckedPaths();
    scope.none = scope.files.isEmpty();
    return scope;
}

} // namespace dv
