/*
 * Test helpers that build, compare and count move trees, and run code on a small stack. addMove
 * appends one move with an optional comment and returns the new child. sameTree and countNodes
 * walk whole trees without recursion, sameTree through its own stack of node pairs. onSmallStack
 * runs work on a thread with a 128 KiB stack, so a walk that recursed once per ply would fail on
 * long lines.
 */
#pragma once

// Building and comparing move trees in tests.

#include "core/TreeMoveNode.h"

#include <QThread>

#include <functional>

namespace dv::test {

// Coordinates are narrowed to int8 without a range check. The new node is moved into AppendChild,
// and the returned pointer addresses the appended child.
inline TMoveNode* addMove(TMoveNode& parent, int fx, int fy, int tx, int ty, const QString& comment = {})
{
    auto node = NewMoveNode();
    node->from = {static_cast<std::int8_t>(fx), static_cast<std::int8_t>(fy)};
    node->to = {static_cast<std::int8_t>(tx), static_cast<std::int8_t>(ty)};
    node->comment = comment;
    return AppendChild(parent, std::move(node));
}

// Same fields, same shape, consistent back pointers and numbers.
inline bool sameTree(const TMoveNode& a, const TMoveNode& b, QString* why = nullptr)
{
    // A list of pairs still to compare takes the place of recursion. Pairs are popped from the
    // back, so the walk goes depth first.
    std::vector<std::pair<const TMoveNode*, const TMoveNode*>> pending{{&a, &b}};
    while (!pending.empty()) {
        auto [x, y] = pending.back();
        pending.pop_back();
        // The parent fields of the two top nodes are not compared. Only the links of children back
        // to their own parents are checked below.
        const bool same = x->no == y->no && x->from == y->from && x->to == y->to && x->current == y->current &&
                          x->captured == y->captured && x->name == y->name && x->comment == y->comment &&
                          x->select == y->select && x->child.size() == y->child.size();
        if (!same) {
            if (why)
                *why = QStringLiteral("differ at no %1 (%2 vs %3 children, comments '%4' / '%5')")
                           .arg(x->no)
                           .arg(x->child.size())
                           .arg(y->child.size())
                           .arg(x->comment, y->comment);
            return false;
        }
        for (size_t i = 0; i < x->child.size(); ++i) {
            if (x->child[i]->parent != x || y->child[i]->parent != y) {
                if (why)
                    *why = QStringLiteral("broken parent below no %1").arg(x->no);
                return false;
            }
            pending.emplace_back(x->child[i].get(), y->child[i].get());
        }
    }
    return true;
}

inline int countNodes(const TMoveNode& top)
{
    int n = 0;
    // ForEachNode visits top as well, so the count includes it.
    ForEachNode(top, [&](const TMoveNode&) { ++n; });
    return n;
}

// Runs `work` on a thread with a small stack: a walk that recursed once per
// ply over a long line would overflow it.
inline void onSmallStack(const std::function<void()>& work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setStackSize(128 * 1024);
    thread->start();
    // Blocks until work finishes, so references the lambda captures stay valid throughout.
    thread->wait();
}

} // namespace dv::test
