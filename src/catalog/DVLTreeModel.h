#pragma once

#include "DVLNode.h"

#include "core/Piece.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <memory>
#include <vector>

namespace dv {

class TPinyinFirst;

// What a library tree takes from the settings.
struct TDVLTreeOptions {
    TLanguage language = lgSimplified;
    bool useLibraryNames = true;           // TreeViewUseLibName
    QString rootName = QStringLiteral("棋库"); // TreeRootName; empty: the folder's name
};

// The folders and libraries below the library root folder as a Qt item
// model: one top-level row, the root, and below it the nodes a tree shows
// (hidden paths and, in a tree of folders only, the libraries left out).
// Captions are shown in the interface script; the root's caption is the
// setting's text as typed (its default text converted).
//
// Every tree registers itself while it lives, so that a tree built for a
// root folder another tree already shows copies that tree's nodes instead
// of scanning the disk, and a folder rescanned in one tree is rescanned in
// all. Main thread only.
class TDVLTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Role { KindRole = Qt::UserRole + 1, PathRole };

    explicit TDVLTreeModel(const TPinyinFirst& pinyin, QObject* parent = nullptr);
    ~TDVLTreeModel() override;

    const TDVLTreeOptions& Options() const { return m_options; }
    // Applies at the next build.
    void SetOptions(const TDVLTreeOptions& options) { m_options = options; }
    // Nodes with these paths (compared without regard to case), and what is
    // below them, are not shown; applies at the next build.
    void HidePath(const QString& path);
    void SetFoldersOnly(bool on) { m_foldersOnly = on; }
    bool FoldersOnly() const { return m_foldersOnly; }
    void SetCheckBoxes(bool on);
    bool CheckBoxes() const { return m_checkBoxes; }

    const QString& RootFolder() const { return m_rootFolder; }
    bool Built() const { return m_built; }
    // Rebuilds the tree for another folder; nothing when the folder is the
    // present one. An empty folder leaves the tree empty.
    void SetRootFolder(const QString& folder);
    TDVLNode& Root() { return *m_root; }
    const TDVLNode& Root() const { return *m_root; }

    TDVLNode* NodeOf(const QModelIndex& index) const;
    // Invalid for a node the tree does not show.
    QModelIndex IndexOf(const TDVLNode* node) const;
    QModelIndex RootIndex() const { return IndexOf(m_root.get()); }
    TDVLNode* FindNode(const QString& path) const;

    // Rescans the folder node of `path` from disk, here and in every other
    // tree; nothing when the path is not a folder of this tree.
    void RefreshFolder(const QString& path);
    // The node a search for typed text selects next after `current`: the
    // next node in preorder whose path initials, or else whose caption
    // initials, match every blank-separated word; after the last one the
    // first match again (which may be `current`). Null when nothing matches.
    TDVLNode* FindNext(const QString& text, const TDVLNode* current) const;

    // Check boxes of the search scope.
    void CheckSubtree(TDVLNode& node, bool value);
    static bool AllChildrenChecked(const TDVLNode& node);
    // Paths of the checked libraries in preorder, each followed by CR LF.
    QString GetCheckedPaths() const;
    void SetCheckedPaths(const QString& text);

    // Puts a folder's children into a new order (the same nodes).
    void ReorderChildren(TDVLNode& folder, const std::vector<TDVLNode*>& order);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Every tree that exists.
    static const std::vector<TDVLTreeModel*>& AllTrees();

signals:
    // Around a rescan of a folder: the views keep their selection through it.
    void folderRefreshing(const QString& path);
    void folderRefreshed(const QString& path);
    // The user changed a check box.
    void checkBoxsChange(TDVLNode* node);

private:
    void refreshHere(TDVLNode& folder);
    void showChildren(TDVLNode& node);
    bool isHidden(const QString& path) const;
    void resetShown(TDVLNode& node);
    bool matches(const TDVLNode& node, const QStringList& words) const;

    const TPinyinFirst& m_pinyin;
    std::unique_ptr<TDVLNode> m_root;
    TDVLTreeOptions m_options;
    QString m_rootFolder;
    QStringList m_hidden;
    bool m_foldersOnly = false;
    bool m_checkBoxes = false;
    bool m_built = false;
};

} // namespace dv
