// The main window's clipboard, combination and split commands: the edit
// menu's items, the paste of a FEN on the board's menu and cut, copy and
// paste on the move list's, each enabled from the idle update.

#include "DVAMainForm.h"

#include "CombineOptionsDialog.h"
#include "catalog/gui/LibraryPage.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "LibraryPageActions.h"
#include "RecordPage.h"
#include "MainFormClipboardActions.h"

#include "app/InterfaceLanguage.h"
#include "app/shell/DialogFilter.h"
#include "app/shell/ProgramFolders.h"
#include "catalog/LibraryCommandDialogs.h"
#include "catalog/DVLLists.h"
#include "catalog/DVLNode.h"
#include "core/Fen.h"
#include "formats/FolderFiles.h"
#include "record/RecordClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QListWidget>
#include <QMimeData>
#include <QTabWidget>

namespace dv {

// Builds the clipboard, combination and split actions in m_clipboardActions, which
// AddClipboardMenus and UpdateClipboardCommands read afterwards, and links the session's sound and
// caption signals to the window.
void TDVAMainForm::CreateClipboardActions()
{
    m_clipboardActions = std::make_unique<TMainFormClipboardActions>();
    TMainFormClipboardActions& a = *m_clipboardActions;
    using TKind = TRecordSession::TPasteKind;
    // Returns a slot that reads the clipboard when it is triggered, not when the action is built,
    // so a paste always sees the current contents.
    const auto paste = [this](TKind kind) {
        return [this, kind] { m_session.PasteRecord(kind, QGuiApplication::clipboard()->mimeData()); };
    };
    // Ownership of the data passes to the clipboard. A null result, meaning nothing to copy,
    // leaves the clipboard as it was.
    const auto toClipboard = [](std::unique_ptr<QMimeData> data) {
        if (data)
            QGuiApplication::clipboard()->setMimeData(data.release());
    };
    // Each status text is "short|long", with the part before '|' as the short form.
    a.cut = NewAction("actEditCut", QStringLiteral("剪切(&T)"), [this, toClipboard] { toClipboard(m_session.CutRecord()); },
                      QStringLiteral("剪切|剪切当前之后的棋步到剪贴板."));
    a.copy = NewAction("actEditCopy", QStringLiteral("复制(&C)"), [this, toClipboard] { toClipboard(m_session.CopyRecord()); },
                       QStringLiteral("复制|复制当前棋谱到剪贴板,复制的内容包含了状态信息."));
    a.paste = NewAction("actEditPaste", QStringLiteral("粘贴(&P)"), paste(TKind::Moves),
                        QStringLiteral("粘贴|粘贴剪贴板中的棋谱, 要求剪贴板中的棋谱盘面和当前盘面相吻合."));
    a.pasteFen = NewAction("mmsEditPasteFEN", QStringLiteral("粘贴F&EN"),
                           [this] { m_session.PasteFENText(QGuiApplication::clipboard()->text().trimmed()); },
                           QStringLiteral("粘贴FEN|将剪贴板中的FEN字串,粘贴到当前棋谱作为初始盘面,该操作会最大程度的保留合法的棋步."));
    a.pasteCombination = NewAction("mmsEditPasteCombination", QStringLiteral("合并粘贴(&H)"), paste(TKind::Combination),
                                   QStringLiteral("合并粘贴|将剪贴板中的棋谱和当前棋谱合并."));
    a.pasteProperty = NewAction("mmsEditPasteProperty", QStringLiteral("属性粘贴(&O)"), paste(TKind::Property),
                                QStringLiteral("属性粘贴|将剪贴板中棋谱的属性粘贴到当前棋谱."));
    a.pasteOverride = NewAction("mmsEditPasteOverride", QStringLiteral("覆盖粘贴(&V)"), paste(TKind::Override),
                                QStringLiteral("覆盖粘贴|以剪贴板中的棋谱内容,覆盖当前的棋谱."));
    a.pasteAll = NewAction("mmsEditPasteAll", QStringLiteral("粘贴到全部相同盘面(&D)"), paste(TKind::All),
                           QStringLiteral("粘贴到全部相同盘面|把剪贴板中的行棋,粘贴到所有盘面吻合的节点之后."));
    // The flag passed to GatherSameBoardNodes is false for copying the nodes and true for moving
    // them.
    a.copySameBoard = NewAction("mmsEditCopySameBoardNode", QStringLiteral("复制所有相同盘面节点数据"),
                                [this] { m_session.GatherSameBoardNodes(false); });
    a.moveSameBoard = NewAction("mmsEditMoveSameBoardNode", QStringLiteral("移动所有相同盘面节点数据"),
                                [this] { m_session.GatherSameBoardNodes(true); });
    a.combine = NewAction("mmsEditCombination", QStringLiteral("合并棋谱(&B)"), [this] { CombineFiles(); },
                          QStringLiteral("合并棋谱|选择一个或多个文件，合并到当前棋谱中."));
    a.folderCombine = NewAction("mmsEditFolderCombination", QStringLiteral("整文件夹合并(&O)"), [this] { CombineFolder(); },
                                QStringLiteral("整文件夹合并|选择一个文件夹，将该文件夹及子文件夹内的所有棋谱合并到当前棋谱中."));
    a.split = NewAction("mmsEditSplit", QStringLiteral("拆分棋谱(&S)"), [this] { SplitRecord(); },
                        QStringLiteral("拆分棋谱|将当前棋谱的所有变着,拆分为多局无变着的棋谱到指定的棋库中."));
    a.symmetric = NewAction("mmsEditEOS", QStringLiteral("合并对称走法"), [this] { m_session.MergeSymmetricMoves(); },
                            QStringLiteral("合并对称走法|把棋谱中的对称走法合并, 如相对于初始棋盘炮二平五和炮八平五是对称的."));
    connect(&m_session, &TRecordSession::commandSound, this,
            [this](bool ok) { PlayProgramSound(ok ? ProgramFile::OkSound : ProgramFile::NoSound); });
    // The window stays disabled while files are combined, its caption telling
    // how far the work is; then it gets its own caption back.
    connect(&m_session, &TRecordSession::combinationCaption, this, [this](const QString& caption) {
        // An empty caption marks the end of the combination.
        setEnabled(caption.isEmpty());
        if (caption.isEmpty()) {
            RefreshTitle();
        } else {
            m_shownTitle = caption;
            setWindowTitle(caption);
        }
    });
}

// Appends two separator-led groups to the edit menu; m_clipboardActions must already exist.
void TDVAMainForm::AddClipboardMenus(QMenu& edit)
{
    const TMainFormClipboardActions& a = *m_clipboardActions;
    edit.addSeparator();
    edit.addActions({a.cut, a.copy, a.paste, a.pasteFen, a.pasteCombination, a.pasteProperty, a.pasteOverride,
                     a.pasteAll});
    edit.addSeparator();
    edit.addActions({a.copySameBoard, a.moveSameBoard, a.combine, a.folderCombine, a.split, a.symmetric});
}

void TDVAMainForm::UpdateClipboardCommands()
{
    const TMainFormClipboardActions& a = *m_clipboardActions;
    const bool editable = m_record.IsEditable();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The four special pastes need record data on the clipboard and an editable record.
    const bool canPaste = editable && HasRecordData(data);
    const bool hasText = editable && data && data->hasText();
    // Cut depends only on CanCut, not on editability.
    a.cut->setEnabled(m_record.CanCut());
    for (QAction* pasting : {a.pasteCombination, a.pasteProperty, a.pasteOverride, a.pasteAll})
        pasting->setEnabled(canPaste);
    // A plain paste also takes a move list given as text.
    a.paste->setEnabled(canPaste || hasText);
    a.pasteFen->setEnabled(hasText);
    for (QAction* editing : {a.copySameBoard, a.moveSameBoard, a.combine, a.folderCombine})
        editing->setEnabled(editable);
    // Splitting only needs a record with branches; it does not check editability.
    a.split->setEnabled(m_record.HasAnyBranch());
    a.symmetric->setEnabled(editable);
    // Cut, copy and paste keep their ordinary meaning in text fields.
    const bool list = m_recordPage->MoveList().hasFocus();
    // Cut is bound to Ctrl+T rather than Ctrl+X.
    a.cut->setShortcut(list ? QKeySequence(QStringLiteral("Ctrl+T")) : QKeySequence());
    a.copy->setShortcut(list ? QKeySequence(QStringLiteral("Ctrl+C")) : QKeySequence());
    a.paste->setShortcut(list ? QKeySequence(QStringLiteral("Ctrl+V")) : QKeySequence());
}

// Empty when the options dialog is cancelled.
std::optional<TCombineOptions> TDVAMainForm::AskCombineOptions()
{
    TCombineOptionsDialog dialog(m_language, this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Options();
}

// Asks for the files first and the options second; an unchanged record gives a "no" sound, and an
// empty file choice stops without asking for options.
void TDVAMainForm::CombineFiles()
{
    if (!m_record.IsEditable()) {
        PlayProgramSound(ProgramFile::NoSound);
        return;
    }
    const QStringList files = m_dialogs->OpenFileNames(TextByLanguage(m_language, QStringLiteral("合并棋谱"), QStringLiteral("合併棋譜"), QStringLiteral("Combination record")),
                                                       m_session.DialogFolder(), DialogFilters(m_files.GetOpenFilter()));
    if (files.isEmpty())
        return;
    if (const auto options = AskCombineOptions())
        m_session.CombineFiles(files, *options);
}

void TDVAMainForm::CombineFolder()
{
    if (!m_record.IsEditable()) {
        PlayProgramSound(ProgramFile::NoSound);
        return;
    }
    const QString folder = m_dialogs->FolderName(
        Text(u"请选择文件夹，所选文件夹及子文件夹中所有可识别的棋谱将被合并到当前棋谱中",
             u"請選擇資料夾，所選資料夾及子資料夾中所有可識別的棋譜將被合併到當前棋譜中"),
        m_session.DialogFolder());
    if (folder.isEmpty())
        return;
    // The record page is shown before the options are asked, so it stays shown even if that dialog
    // is cancelled.
    m_pages->setCurrentWidget(m_recordPage);
    if (const auto options = AskCombineOptions())
        m_session.CombineFolder(folder, *options);
}

void TDVAMainForm::SplitRecord()
{
    const QString caption = ToInterfaceScript(m_language, QStringLiteral("拆分棋谱"));
    // The last library saved to is offered as a starting point; an empty answer means the choice
    // was cancelled.
    const QString library = m_libraryDialogs->ChooseLibrary(
        caption, ToInterfaceScript(m_language, QStringLiteral("请选择保存拆分后棋谱的棋库")), QString(), QString(),
        m_settings.Read(rkLastSavedLibrary));
    if (!library.isEmpty())
        m_session.SplitRecord(library);
}

void TDVAMainForm::ConnectLibraryCombination()
{
    TLibraryPageActions& a = *m_libraryActions;
    // The options first; the record page shows what was merged.
    const auto combine = [this](const std::function<void(const TCombineOptions&)>& run) {
        if (!m_record.IsEditable()) {
            PlayProgramSound(ProgramFile::NoSound);
            return;
        }
        if (const auto options = AskCombineOptions()) {
            m_pages->setCurrentWidget(m_recordPage);
            run(*options);
        }
    };
    // Each library-page command runs through Run and then asks for an idle update, so the enabled
    // states follow what it did.
    connect(a.folderCombine, &QAction::triggered, this, [this, combine] {
        Run([this, combine] {
            const TDVLNode* node = m_libraryPage->Tree().CurrentNode();
            if (!node)
                return;
            const QString folder = node->path;
            combine([this, folder](const TCombineOptions& options) {
                // Gathers every *.dvl file under the folder and combines them as libraries.
                m_session.CombineLibraries(FilesBelow(folder, {QStringLiteral("*.dvl")}), options);
            });
        });
        RequestIdleUpdate();
    });
    connect(a.libraryCombine, &QAction::triggered, this, [this, combine] {
        Run([this, combine] {
            const TDVLNode* node = m_libraryPage->Tree().CurrentNode();
            if (!node || !node->IsLibrary())
                return;
            const QString library = node->path;
            combine([this, library](const TCombineOptions& options) { m_session.CombineLibraries({library}, options); });
        });
        RequestIdleUpdate();
    });
    connect(a.recordCombine, &QAction::triggered, this, [this, combine] {
        Run([this, combine] {
            TDVLLists& lists = m_libraryPage->Lists();
            // Record combination works only while the lists show a library. Rows out of range are
            // skipped, and if no stored index remains, nothing happens.
            if (lists.Mode() != TDVLLists::TMode::Library)
                return;
            std::vector<int> indexes;
            for (const int row : m_libraryPage->RecordList().SelectedRows())
                if (row >= 0 && row < lists.Records().Count())
                    indexes.push_back(lists.Records().StoredIndex(row));
            if (indexes.empty())
                return;
            const QString library = m_libraryPage->LibraryPath();
            combine([this, library, indexes](const TCombineOptions& options) {
                m_session.CombineLibraryRecords(library, indexes, options);
            });
        });
        RequestIdleUpdate();
    });
    // The three library combination items become visible only once their handlers are connected.
    for (QAction* item : {a.folderCombine, a.libraryCombine, a.recordCombine})
        item->setVisible(true);
}

} // namespace dv
