/*
 * Implements the modal library chooser around a TDVLTreeView. The constructor configures the
 * tree's model (options, hidden paths, folders only in folder mode) before the tree is built, then
 * selects the start path. When no start path is given it uses the last one remembered for the
 * mode, and the root when that selects nothing. updateButtons decides from the selected node
 * whether OK and "新建棋库" are enabled. accept checks this again, stores the path in m_chosen and
 * hands it to the mode's remember callback. ChooseFolder and ChooseLibrary run the dialog and
 * return that path, or an empty string on cancel.
 */
#include "LibraryForm.h"

#include "CatalogWindowTexts.h"
#include "DVLTreeView.h"

#include "catalog/LibraryFolderCommands.h"
#include "catalog/PinyinFirst.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace dv {

namespace {

// Splits on every run of CR and LF characters, so any line-ending style and any blank line give no
// empty path.
QStringList linesOf(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
}

} // namespace

TLibraryForm::TLibraryForm(const TLibraryChooserSetup& setup, TMode mode, const QString& caption,
                           const QString& prompt, const QString& hidden, const QString& refused, const QString& start,
                           QWidget* parent)
    : QDialog(parent)
    , m_setup(setup)
    , m_mode(mode)
    , m_tree(new TDVLTreeView(setup.pinyin ? *setup.pinyin : PinyinFirst(), this))
    , m_frame(new QGroupBox(this))
    , m_ok(new QPushButton(QStringLiteral("确定(&O)"), this))
    , m_cancel(new QPushButton(QStringLiteral("取消(&C)"), this))
    , m_newLibrary(new QPushButton(QStringLiteral("新建棋库"), this))
{
    setObjectName(QStringLiteral("LibraryForm"));
    setWindowTitle(caption);
    m_frame->setTitle(u' ' + prompt + u' ');
    // Refused paths go through NodePathOf like the tree's node paths, so refused() can compare
    // them with node paths without regard to case.
    for (const QString& path : linesOf(refused))
        m_refused << NodePathOf(path, true);
    m_refused.sort(Qt::CaseInsensitive);

    TDVLTreeModel& model = m_tree->Model();
    model.SetOptions(setup.options);
    for (const QString& path : linesOf(hidden))
        model.HidePath(path);
    // The model is configured before SetRootFolder below, so the first build already applies the
    // options, the hidden paths and folders-only.
    model.SetFoldersOnly(mode == TMode::Folder);

    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addWidget(m_tree);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_newLibrary);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frame, 1);
    layout->addLayout(buttons);
    resize(420, 480);
    m_ok->setDefault(true);
    m_newLibrary->setVisible(mode == TMode::Library);

    connect(m_ok, &QPushButton::clicked, this, &TLibraryForm::accept);
    connect(m_cancel, &QPushButton::clicked, this, &TLibraryForm::reject);
    connect(m_newLibrary, &QPushButton::clicked, this, &TLibraryForm::newLibrary);
    connect(m_tree, &TDVLTreeView::selectItem, this, [this] { updateButtons(); });
    // A double click acts as OK only where OK is enabled; otherwise it keeps its usual effect on
    // the tree.
    connect(m_tree, &QTreeView::doubleClicked, this, [this] {
        if (m_ok->isEnabled())
            accept();
    });
    // This runs before the tree is filled, so only the dialog's own captions are converted.
    ConvertCatalogWindowTexts(*this);

    m_tree->SetRootFolder(setup.libraryFolder);
    const QString first = !start.isEmpty() ? start : (mode == TMode::Folder ? setup.lastFolder : setup.lastLibrary);
    m_tree->SelectPath(first);
    // A start path that matches no shown node leaves nothing selected, so the root is selected
    // instead.
    if (!m_tree->CurrentNode())
        m_tree->SelectPath(model.RootFolder());
    updateButtons();
    m_tree->setFocus();
}

bool TLibraryForm::refused(const QString& path) const { return m_refused.contains(path, Qt::CaseInsensitive); }

void TLibraryForm::updateButtons()
{
    const TDVLNode* node = m_tree->CurrentNode();
    // In folder mode OK needs a folder that is not refused; in library mode it needs a library.
    if (m_mode == TMode::Folder)
        m_ok->setEnabled(node && node->IsFolder() && !refused(node->path));
    else
        m_ok->setEnabled(node && node->IsLibrary());
    // A new library can be made only under a node that is not itself a library.
    m_newLibrary->setEnabled(node && !node->IsLibrary());
}

void TLibraryForm::accept()
{
    // The check is made again here because accept is a public slot; nothing is chosen unless the
    // current node passes the check.
    updateButtons();
    if (!m_ok->isEnabled())
        return;
    m_chosen = m_tree->CurrentNode()->path;
    const auto& remember = m_mode == TMode::Folder ? m_setup.rememberFolder : m_setup.rememberLibrary;
    if (remember)
        remember(m_chosen);
    QDialog::accept();
}

void TLibraryForm::newLibrary()
{
    const TDVLNode* node = m_tree->CurrentNode();
    if (!node || node->IsLibrary() || !m_setup.dialogs)
        return;
    // The commands get this tree's model and a callback that selects a path in this tree, and
    // libraryChanged hears of the new library.
    TLibraryFolderCommands commands({&m_tree->Model(), m_setup.dialogs, m_setup.options.language,
                                     [this](const QString& path) { m_tree->SelectPath(path); },
                                     m_setup.libraryChanged});
    commands.NewLibrary(node->path);
    // The selection may have moved to another node, so both buttons are worked out again.
    updateButtons();
}

QString TLibraryForm::ChooseFolder(const TLibraryChooserSetup& setup, const QString& caption, const QString& prompt,
                                   const QString& hidden, const QString& refused, const QString& start,
                                   QWidget* parent)
{
    TLibraryForm form(setup, TMode::Folder, caption, prompt, hidden, refused, start, parent);
    // A cancelled dialog gives an empty string.
    return form.exec() == QDialog::Accepted ? form.Chosen() : QString();
}

QString TLibraryForm::ChooseLibrary(const TLibraryChooserSetup& setup, const QString& caption, const QString& prompt,
                                    const QString& hidden, const QString& refused, const QString& start,
                                    QWidget* parent)
{
    TLibraryForm form(setup, TMode::Library, caption, prompt, hidden, refused, start, parent);
    return form.exec() == QDialog::Accepted ? form.Chosen() : QString();
}

} // namespace dv
