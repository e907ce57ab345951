#pragma once

#include "catalog/DVLTreeModel.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QGroupBox;
class QPushButton;

namespace dv {

class TDVLTreeView;
class TLibraryCommandDialogs;
class TPinyinFirst;

// What the library chooser takes from the program.
struct TLibraryChooserSetup {
    const TPinyinFirst* pinyin = nullptr;
    TDVLTreeOptions options;
    QString libraryFolder;  // LibraryPath made absolute
    QString lastFolder;     // LastSelectedFolder
    QString lastLibrary;    // LastSelectedLibrary
    std::function<void(const QString&)> rememberFolder;
    std::function<void(const QString&)> rememberLibrary;
    // "新建棋库": the property dialog and its messages, and who hears of the
    // new library.
    TLibraryCommandDialogs* dialogs = nullptr;
    std::function<void(const QString&)> libraryChanged;
};

// The library chooser: the library tree in a modal dialog, to choose a
// folder (folders only; OK on a folder that is not refused) or a library
// (OK on a library; "新建棋库" makes one in the selected folder). Hidden
// paths and what lies below them are not shown.
class TLibraryForm : public QDialog {
    Q_OBJECT

public:
    enum class TMode { Folder, Library };

    TLibraryForm(const TLibraryChooserSetup& setup, TMode mode, const QString& caption, const QString& prompt,
                 const QString& hidden, const QString& refused, const QString& start, QWidget* parent = nullptr);

    TDVLTreeView& Tree() const { return *m_tree; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& NewLibraryButton() const { return *m_newLibrary; }
    QGroupBox& Frame() const { return *m_frame; }
    // The chosen path once accepted.
    QString Chosen() const { return m_chosen; }

    static QString ChooseFolder(const TLibraryChooserSetup& setup, const QString& caption, const QString& prompt,
                                const QString& hidden, const QString& refused, const QString& start,
                                QWidget* parent = nullptr);
    static QString ChooseLibrary(const TLibraryChooserSetup& setup, const QString& caption, const QString& prompt,
                                 const QString& hidden, const QString& refused, const QString& start,
                                 QWidget* parent = nullptr);

public slots:
    void accept() override;

private:
    void updateButtons();
    void newLibrary();
    bool refused(const QString& path) const;

    TLibraryChooserSetup m_setup;
    TMode m_mode;
    QStringList m_refused;
    TDVLTreeView* m_tree;
    QGroupBox* m_frame;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_newLibrary;
    QString m_chosen;
};

} // namespace dv
