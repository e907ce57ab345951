/*
 * Converts between a move node and the list of (from, to) square pairs that leads to it from the
 * root, and back again. MovePathOf walks up the parent links. FindMovePath walks down the child
 * lists, matching each pair. GoToMovePath checks the path with FindMovePath before it asks the
 * record to move.
 */
#include "MovePath.h"

#include <algorithm>

namespace dv {

TMovePath MovePathOf(const TMoveNode& node)
{
    TMovePath path;
    // The root is the node without a parent and adds no pair, so the root's path is empty.
    for (const TMoveNode* n = &node; n->parent; n = n->parent)
        path.emplace_back(n->from, n->to);
    std::reverse(path.begin(), path.end());
    return path;
}

const TMoveNode* FindMovePath(const TMoveNode& root, const TMovePath& path)
{
    const TMoveNode* node = &root;
    for (const auto& [from, to] : path) {
        // Takes the first child whose two squares both match; a later sibling with the same move
        // is never reached.
        const auto next = std::find_if(node->child.begin(), node->child.end(),
                                       [&](const auto& c) { return c->from == from && c->to == to; });
        if (next == node->child.end())
            return nullptr;
        node = next->get();
    }
    return node;
}

bool GoToMovePath(TMoveManage& record, const TMovePath& path)
{
    const TMoveNode* target = FindMovePath(record.rootmovenode(), path);
    if (!target)
        return false;
    QStringList names;
    // The names come from the found nodes of the live tree. They are joined root first with single
    // blanks.
    for (const TMoveNode* n = target; n->parent; n = n->parent)
        names.prepend(GetNodeICCS(*n));
    record.GoToBookmarkPath(names.join(QLatin1Char(' ')));
    return true;
}

} // namespace dv
