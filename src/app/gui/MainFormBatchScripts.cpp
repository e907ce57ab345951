// Batch scripts on the library page: the "脚本操作" submenus of the folder,
// library and record-list menus, each listing the filter, judgement or
// compare scripts of its operation, and the operations' frame in the
// window: ScriptStart, the question, the main window disabled behind a
// progress window with a cancel button, the end message, ScriptEnd.

#include "DVAMainForm.h"
#include "LibraryPageActions.h"
#include "MainFormScripting.h"

#include "app/InterfaceLanguage.h"
#include "catalog/DVLNode.h"
#include "catalog/DVLTreeModel.h"
#include "catalog/LibraryCommandDialogs.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "library/TransferProgress.h"
#include "scripting/BatchOperation.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace dv {

namespace {

// The window's progress for a batch operation: shown once the total is
// known, its cancel button asked between records while the window's events
// run.
class TWindowBatchProgress : public TTransferProgress {
public:
    // The progress window itself is not created here; it appears only when SetMaximum is called,
    // so until then Cancelled just reports the stored flag, which starts false.
    explicit TWindowBatchProgress(TMainFormDialogs& dialogs) : m_dialogs(dialogs) {}
    void SetCaption(const QString& caption) override { m_caption = caption; }
    void SetInfo(const QString& info) override { m_info = info; }
    // The window is built from the caption and info stored so far, so SetCaption and SetInfo only
    // show if they come before this call; a second call replaces the earlier window held in
    // m_progress.
    void SetMaximum(int maximum) override { m_progress = m_dialogs.StartProgress(m_caption, m_info, maximum); }
    void SetPosition(int position) override { m_position = position; }
    // Pending events run first, so the disabled main window still repaints and the cancel button's
    // click is seen; once Step returns false the flag stays set, and every later call returns
    // true.
    bool Cancelled() override
    {
        QCoreApplication::processEvents();
        if (m_progress && !m_progress->Step(m_position))
            m_cancelled = true;
        return m_cancelled;
    }

private:
    TMainFormDialogs& m_dialogs;
    // Owned here, so the progress window closes when this object goes out of scope at the end of
    // RunBatchScript.
    std::unique_ptr<TMainFormDialogs::TProgress> m_progress;
    QString m_caption, m_info;
    int m_position = 0;
    bool m_cancelled = false;
};

} // namespace

// Reloads every batch script set from its folder, then rebuilds the three "脚本操作" menus from the
// sets just loaded.
void TDVAMainForm::FillBatchScriptMenus()
{
    TMainFormScripting& scripting = *m_scripting;
    // Position k in BatchFolders is used as TBatchKind k, so the folder list and the enum must
    // stay in the same order.
    for (int k = 0; k < int(TMainFormScripting::BatchFolders.size()); ++k)
        scripting.BatchSet(TMainFormScripting::TBatchKind(k))
            .Load(scripting.Host(), m_folders.Locate(QLatin1String(TMainFormScripting::BatchFolders[size_t(k)])));
    TLibraryPageActions& a = *m_libraryActions;
    struct TItem {
        const char16_t* caption;
        TMainFormScripting::TBatchKind kind;
        TBatchScope scope;
        TBatchCommand command;
    };
    using K = TMainFormScripting::TBatchKind;
    // Adds one submenu per item and one action per script of its set. An empty set hides its
    // submenu, and the parent menu is hidden when every submenu is empty.
    const auto fill = [&](QMenu* menu, std::initializer_list<TItem> items) {
        bool any = false;
        for (const TItem& item : items) {
            TScriptSet& set = scripting.BatchSet(item.kind);
            QMenu* sub = menu->addMenu(ToInterfaceScript(m_language, QString::fromUtf16(item.caption)));
            for (int i = 0; i < set.Count(); ++i) {
                // The item and the script's index are copied into the slot, so each action keeps
                // its own scope, command and script; the kind travels to RunBatchScript as an int.
                QAction* action = sub->addAction(set.Name(i), this, [this, item, i] {
                    Run([this, item, i] { RunBatchScript(item.scope, item.command, int(item.kind), i); });
                });
                // Only the text after the last '|' of the hint is used: "标题|说明" gives "说明", and a
                // hint without '|' is used whole.
                action->setStatusTip(set.Hint(i).section(u'|', -1));
            }
            sub->menuAction()->setVisible(set.Count() > 0);
            any = any || set.Count() > 0;
        }
        menu->menuAction()->setVisible(any);
    };
    // Copy and delete both list the judgement scripts, so the same set appears in two submenus
    // with different commands.
    fill(a.folderScripts, {{u"复制", K::bkJudgement, TBatchScope::Folder, TBatchCommand::Copy},
                           {u"删除", K::bkJudgement, TBatchScope::Folder, TBatchCommand::Delete},
                           {u"过滤器", K::bkFilter, TBatchScope::Folder, TBatchCommand::Filter}});
    fill(a.libraryScripts, {{u"复制", K::bkJudgement, TBatchScope::Library, TBatchCommand::Copy},
                            {u"删除", K::bkJudgement, TBatchScope::Library, TBatchCommand::Delete},
                            {u"过滤器", K::bkFilter, TBatchScope::Library, TBatchCommand::Filter}});
    fill(a.recordScripts, {{u"复制", K::bkJudgement, TBatchScope::Rows, TBatchCommand::Copy},
                           {u"删除", K::bkJudgement, TBatchScope::Rows, TBatchCommand::Delete},
                           {u"选择", K::bkJudgement, TBatchScope::Rows, TBatchCommand::Select},
                           {u"排序", K::bkCompare, TBatchScope::Rows, TBatchCommand::Sort},
                           {u"过滤器", K::bkFilter, TBatchScope::Rows, TBatchCommand::Filter}});
}

// Runs one batch script: ScriptStart, a question or target choice, the work behind a progress
// window, refreshes and the end message, then ScriptEnd. Every path that gets past ScriptStart
// calls EndBatchScript.
void TDVAMainForm::RunBatchScript(TBatchScope scope, TBatchCommand command, int kind, int index)
{
    TScriptSet& set = m_scripting->BatchSet(TMainFormScripting::TBatchKind(kind));
    if (index < 0 || index >= set.Count())
        return;
    const TDVLNode* node = m_libraryPage->Tree().CurrentNode();
    // For list rows the path is the open library's path; otherwise it is the current tree node's
    // path, or empty when there is no node.
    const QString path = scope == TBatchScope::Rows ? m_libraryPage->LibraryPath() : node ? node->path : QString();
    // The scope must match the node: a folder command needs a folder node and a library command
    // needs a library node. Any mismatch or empty path does nothing.
    if (path.isEmpty() || (scope == TBatchScope::Folder && !(node && node->IsFolder()))
        || (scope == TBatchScope::Library && !(node && node->IsLibrary())))
        return;
    TScriptState& script = set.State(index);
    const QString name = set.Name(index);
    const auto text = [this](const QString& s) { return ToInterfaceScript(m_language, s); };

    QString error;
    const TBatchEnd start = StartBatchScript(script, error);
    if (start == TBatchEnd::StartFailed) {
        Message(name, text(QStringLiteral("脚本的 ScriptStart 出错, 操作没有进行.")) + QStringLiteral("\n") + error,
                TMainFormDialogs::TIcon::Error);
        return;
    }
    // When the script's start is declined, nothing more is done here and EndBatchScript is not
    // called.
    if (start == TBatchEnd::Declined)
        return;

    // The records: the folder's libraries, the library, or the list's rows.
    std::vector<TBatchSource> sources;
    QList<int> rows;
    TRecordListModel& records = m_libraryPage->Lists().Records();
    if (scope == TBatchScope::Rows) {
        // Select and Sort work on every row of the list; copy, delete and filter work only on the
        // selected rows. Each view row becomes a stored index, so the shown row 2 may be stored
        // record 7.
        const bool every = command == TBatchCommand::Select || command == TBatchCommand::Sort;
        const QList<int> listRows = every ? QList<int>() : m_libraryPage->RecordList().SelectedRows();
        const int count = every ? records.Count() : int(listRows.size());
        for (int i = 0; i < count; ++i)
            rows << records.StoredIndex(every ? i : listRows[i]);
        sources.push_back({path, rows, false});
    } else if (scope == TBatchScope::Library) {
        // A library scope is passed as the whole library (the true flag). Folder scope leaves
        // sources empty here; they are filled once the target is known.
        sources.push_back({path, {}, true});
    }
    // Sort has no operation of its own and takes the Select texts. Copy from a folder becomes
    // FolderCopy; copy from a library or from rows becomes Copy.
    const TBatchOperation operation = command == TBatchCommand::Copy
                                          ? (scope == TBatchScope::Folder ? TBatchOperation::FolderCopy : TBatchOperation::Copy)
                                      : command == TBatchCommand::Delete ? TBatchOperation::Delete
                                      : command == TBatchCommand::Filter ? TBatchOperation::Filter
                                                                         : TBatchOperation::Select;
    const TBatchTexts& texts = BatchTexts(operation);

    QString target;
    bool go = true;
    if (command == TBatchCommand::Copy) {
        target = m_libraryDialogs->ChooseLibrary(text(texts.title + name),
                                                 text(QStringLiteral(" 请选择棋谱复制目标棋库 ")),
                                                 scope == TBatchScope::Folder ? QString() : path, QString(), QString());
        // An empty target means the library chooser was cancelled.
        go = !target.isEmpty();
    } else if (command == TBatchCommand::Delete) {
        // Any answer other than No goes ahead.
        go = m_dialogs->Ask(text(QStringLiteral("脚本删除")),
                            text(QStringLiteral("删除的条件: ")) + name + QStringLiteral("\r\n")
                                + text(QStringLiteral("是否确定要通过脚本删除符合条件的棋谱?")),
                            false) != TMainFormDialogs::TAnswer::No;
    } else if (command == TBatchCommand::Filter) {
        go = m_dialogs->Ask(text(QStringLiteral("脚本过滤器")),
                            text(QStringLiteral("当前选择的过滤器: ")) + name + QStringLiteral("\r\n")
                                + text(QStringLiteral("是否确定要通过脚本过滤器处理棋谱?")),
                            false) != TMainFormDialogs::TAnswer::No;
    }
    if (!go) {
        // ScriptEnd still runs when the user backs out, to pair with the ScriptStart that already
        // ran.
        EndBatchScript(script);
        return;
    }

    setEnabled(false);
    TWindowBatchProgress progress(*m_dialogs);
    TBatchRun run{script, name, progress, {}, {}};
    if (scope == TBatchScope::Folder) {
        // A folder's sources are the libraries below it, worked out with the chosen target. A
        // library that fails to open produces a warning, and the operation goes on without it.
        sources = LibrariesBelow(path, target);
        run.openFailed = [this](const QString& library) {
            Message(Text(u"文件打开失败", u"檔案開啟失敗"),
                    QDir::toNativeSeparators(library)
                        + ToInterfaceScript(m_language, QStringLiteral(" 文件打开失败, 将从脚本操作列表中排除.")),
                    TMainFormDialogs::TIcon::Warning);
        };
    }
    TBatchResult result;
    switch (command) {
    case TBatchCommand::Copy: result = BatchCopy(run, sources, target, operation); break;
    case TBatchCommand::Delete: result = BatchDelete(run, sources); break;
    case TBatchCommand::Filter: result = BatchFilter(run, sources); break;
    // Select and Sort take the library path and the stored rows rather than the sources.
    case TBatchCommand::Select: result = BatchSelect(run, path, rows); break;
    case TBatchCommand::Sort: result = BatchSort(run, path, rows); break;
    }
    // The window is enabled again before any refresh or message is shown.
    setEnabled(true);

    // The libraries the operation changed are shown anew.
    const bool changed = result.changed > 0;
    // Only when at least one record changed: each source library and the target are announced. The
    // tree refreshes the folder itself for folder scope, or the folder that holds the library file
    // otherwise.
    if (changed) {
        for (const TBatchSource& source : sources)
            m_session.AnnounceLibraryChanged(source.library);
        if (!target.isEmpty())
            m_session.AnnounceLibraryChanged(target);
        m_libraryPage->Tree().Model().RefreshFolder(scope == TBatchScope::Folder ? path : QFileInfo(path).absolutePath());
    }
    if (command == TBatchCommand::Select && result.end == TBatchEnd::Done) {
        QList<int> selected;
        // The script returns stored indexes; each is turned back into its current list row before
        // the rows are selected.
        for (const int stored : result.rows)
            selected << records.RowOfStoredIndex(stored);
        m_libraryPage->RecordList().SelectRows(selected);
        PlayProgramSound(ProgramFile::OkSound);
    } else if (command == TBatchCommand::Sort && result.end == TBatchEnd::Done) {
        // result.rows lists stored indexes in their new order. For rows [7, 2], place maps 7→0 and
        // 2→1, so comparing 2 with 7 gives 1 and 7 sorts first. An index missing from the result
        // counts as 0.
        QHash<int, int> place;
        for (int i = 0; i < result.rows.size(); ++i)
            place.insert(result.rows[i], i);
        records.SortWith([&place](int a, int b) { return place.value(a) - place.value(b); });
        PlayProgramSound(ProgramFile::OkSound);
    } else if (result.end == TBatchEnd::WriteFailed) {
        Message(text(texts.endCaption),
                QDir::toNativeSeparators(result.error) + text(QStringLiteral(" 写入失败, 操作已停止. 已处理的棋谱数: "))
                    + QString::number(result.changed),
                TMainFormDialogs::TIcon::Error);
    } else if (result.end == TBatchEnd::Done && !texts.endCaption.isEmpty()) {
        Message(text(texts.endCaption), name + text(texts.endText), TMainFormDialogs::TIcon::Information);
    }
    EndBatchScript(script);
}

} // namespace dv
