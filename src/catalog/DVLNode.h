#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

class TPinyinFirst;

enum TDVLNodeKind : std::int32_t { nkRoot = 0, nkFolder = 1, nkLibrary = 2 };

// One place of the library tree: the root folder, a folder below it or a
// library file. A node owns its children: folders first, then libraries in
// their display order (LibraryFolderScan.h).
struct TDVLNode {
    std::int32_t kind = nkRoot;
    TDVLNode* parent = nullptr;
    std::vector<std::unique_ptr<TDVLNode>> children;
    QString path;             // folder: with a trailing separator; library: the file
    std::int32_t order = 0;   // library: its display order when names are shown
    QString caption;          // as stored, before conversion to the interface script
    bool checked = false;     // the search scope's check box
    QString captionInitials;  // MakeInitials(caption)
    QString pathInitials;     // MakeInitials(path)
    // The children a tree shows (without hidden paths, and without libraries
    // in a tree of folders only) and this node's place among its parent's.
    std::vector<TDVLNode*> shownChildren;
    int shownRow = -1;

    bool IsLibrary() const { return kind == nkLibrary; }
    bool IsFolder() const { return kind != nkLibrary; } // the root is a folder too

    TDVLNode* AddChild(std::unique_ptr<TDVLNode> child);
    // Position among the parent's children; -1 for the root.
    int Position() const;
    // A copy of the children below `into` (checked cleared).
    void CopyChildrenTo(TDVLNode& into) const;
    void ComputeInitials(const TPinyinFirst& pinyin);
    // Preorder, from this node.
    template <class F>
    void ForEach(F&& visit);
};

// The first node in preorder whose path equals `path`; an exact match wins
// over one that differs only in letter case. Paths are compared cleaned
// (one separator between parts, none doubled), folders with their trailing
// separator or without.
TDVLNode* FindNodeByPath(TDVLNode& root, const QString& path);

// The path in the form the tree keeps: cleaned, with "/" between parts, and a
// trailing "/" for folders.
QString NodePathOf(const QString& path, bool folder);

template <class F>
void TDVLNode::ForEach(F&& visit)
{
    std::vector<TDVLNode*> stack{this};
    while (!stack.empty()) {
        TDVLNode* node = stack.back();
        stack.pop_back();
        visit(*node);
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            stack.push_back(it->get());
    }
}

} // namespace dv
