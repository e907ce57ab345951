#include "TreeMerge.h"

#include "CoreServices.h"
#include "MoveCopy.h"

namespace dv {

namespace {

const TMoveNode& treeRoot(const TMoveNode& node)
{
    const TMoveNode* p = &node;
    while (p->parent)
        p = p->parent;
    return *p;
}

TMoveNode* graft(TMoveNode& parent, const TMoveNode& model)
{
    TMoveNode* made = AppendChild(parent, NewMoveNode());
    CopyMove(*made, model);
    made->select = model.select;
    return made;
}

} // namespace

void MergeComment(QString& comment, const QString& addition, TLanguage language)
{
    if (addition.isEmpty() || addition == comment)
        return;
    if (comment.isEmpty()) {
        comment = addition;
        return;
    }
    if (comment.contains(addition))
        return;
    QString label = QStringLiteral("注解合并：");
    if (language == lgTraditional)
        label = coreServices().toTraditional(label);
    comment += QStringLiteral("\r\n\r\n") + label + QStringLiteral("\r\n") + addition;
}

void MergeTree(TMoveNode& target, const TMoveNode& source, int limit, TLanguage language)
{
    if (limit <= 0)
        limit = 999999999;
    // Gathering transpositions merges a line of the tree into the same tree;
    // work from a copy then, so that grafted nodes never join the walk.
    std::unique_ptr<TMoveNode> snapshot;
    const TMoveNode* top = &source;
    if (&treeRoot(target) == &treeRoot(source)) {
        snapshot = NewMoveNode();
        CopyTree(*snapshot, source);
        top = snapshot.get();
    }

    // Walking the source in preorder and following each node from where its
    // parent went merges the root-to-leaf paths one after the other, as a
    // path-by-path merge would, in a single pass.
    struct TStep {
        const TMoveNode* node;
        TMoveNode* under; // where the node's parent was matched or grafted
        int depth;        // plies below `target`, 0 for `source` itself
    };
    std::vector<TStep> pending{{top, &target, 0}};
    while (!pending.empty()) {
        const TStep step = pending.back();
        pending.pop_back();
        TMoveNode* there = FindChildByMove(*step.under, step.node->from, step.node->to);
        if (there)
            MergeComment(there->comment, step.node->comment, language);
        else if (step.depth < limit)
            there = graft(*step.under, *step.node);
        else
            continue;
        for (auto it = step.node->child.rbegin(); it != step.node->child.rend(); ++it)
            pending.push_back({it->get(), there, step.depth + 1});
    }
}

} // namespace dv
