#include "XQData.h"

namespace dv {

void ClearXQData(TXQData& data)
{
    InitHeader(data.header);
    data.moves.clear();
    data.moves.shrink_to_fit();
}

int BuildTreeFromFlat(const std::vector<TSimpMoveNode>& moves, TMoveNode& root)
{
    deleteall(root);
    root.no = 0;
    root.from = root.to = NoSquare;
    if (moves.empty())
        return 0;
    root.comment = moves.front().comment;
    root.select = moves.front().select;

    // The open line from the root to the last item: an item hangs below the
    // nearest open item one shallower. A null node marks an item that found
    // no parent, so that its own followers are skipped too.
    struct TOpen {
        std::int32_t depth;
        TMoveNode* node;
    };
    std::vector<TOpen> open{{moves.front().no, &root}};
    std::vector<TMoveNode*> built{&root};
    for (std::size_t i = 1; i < moves.size(); ++i) {
        const TSimpMoveNode& item = moves[i];
        while (!open.empty() && open.back().depth >= item.no)
            open.pop_back();
        const bool below = !open.empty() && std::int64_t{open.back().depth} + 1 == item.no;
        TMoveNode* parent = below ? open.back().node : nullptr;
        TMoveNode* node = nullptr;
        if (parent) {
            node = AppendChild(*parent, NewMoveNode());
            node->from = item.from;
            node->to = item.to;
            node->comment = item.comment;
            node->select = item.select;
            built.push_back(node);
        }
        open.push_back({item.no, node});
    }
    for (TMoveNode* node : built)
        if (node->select < 0 || node->select >= static_cast<int>(node->child.size()))
            node->select = 0;
    return static_cast<int>(built.size());
}

} // namespace dv
