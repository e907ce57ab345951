/*
 * Builds and searches the library tree: children are attached with their parent pointer set,
 * positions are found by scanning the parent, copies are made recursively, and paths are
 * normalised and looked up.
 */
#include "DVLNode.h"

#include "PinyinFirst.h"

#include <QDir>

namespace dv {

// The parent is set before ownership passes; the returned pointer stays valid while the child
// stays in the tree.
TDVLNode* TDVLNode::AddChild(std::unique_ptr<TDVLNode> child)
{
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

// A linear scan of the parent's children; -1 also when this node is not found among them.
int TDVLNode::Position() const
{
    if (!parent)
        return -1;
    for (std::size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this)
            return int(i);
    return -1;
}

// Only the stored fields are copied, so the copies have default check state, shown children and
// shown row.
void TDVLNode::CopyChildrenTo(TDVLNode& into) const
{
    for (const auto& child : children) {
        auto copy = std::make_unique<TDVLNode>();
        copy->kind = child->kind;
        copy->path = child->path;
        copy->order = child->order;
        copy->caption = child->caption;
        copy->captionInitials = child->captionInitials;
        copy->pathInitials = child->pathInitials;
        child->CopyChildrenTo(*copy);
        into.AddChild(std::move(copy));
    }
}

void TDVLNode::ComputeInitials(const TPinyinFirst& pinyin)
{
    captionInitials = pinyin.MakeInitials(caption);
    pathInitials = pinyin.MakeInitials(path);
}

QString NodePathOf(const QString& path, bool folder)
{
    // An empty path stays empty and gets no trailing "/".
    if (path.isEmpty())
        return path;
    QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (folder && !cleaned.endsWith(u'/'))
        cleaned += u'/';
    return cleaned;
}

TDVLNode* FindNodeByPath(TDVLNode& root, const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    const QString wanted = QDir::cleanPath(QDir::fromNativeSeparators(path));
    TDVLNode* caseless = nullptr;
    TDVLNode* exact = nullptr;
    root.ForEach([&](TDVLNode& node) {
        if (exact)
            return;
        // Folder paths are compared without their trailing "/", since cleanPath drops it from
        // `wanted`: "a/b/" and "a/b" both match the folder "a/b/". Once an exact match is found,
        // the remaining nodes are skipped.
        const QString own = node.IsFolder() ? NodePathOf(node.path, false) : node.path;
        if (own == wanted)
            exact = &node;
        else if (!caseless && own.compare(wanted, Qt::CaseInsensitive) == 0)
            caseless = &node;
    });
    return exact ? exact : caseless;
}

} // namespace dv
