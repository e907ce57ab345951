#pragma once

#include "catalog/SearchData.h"
#include "catalog/SearchHistory.h"
#include "catalog/SearchRunner.h"
#include "catalog/ThreadSearchData.h"

#include "core/Piece.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace dv {

class TBoardLayout;
class TDVASearchImpl;
class TDVLTreeView;
struct TDVLNode;
class TPinyinFirst;
class TRecordPreviewFrame;
class TSearchBranchPage;
class TSearchCriteriaBox;
class TSearchResultModel;
class TSearchRunner;
class TSearchWaitWindow;
class TTransferProgress;

// The search page: the criteria (setup board, option boxes, edits, the
// scope tree with check boxes), the history of criteria, and the results
// (list, statistics text, preview and continuation page). Searches run on
// the runner's thread; the page shows no rows while one runs and a new one
// supersedes it. What reaches beyond the page (the record page, the
// setting "结果累加", questions, sounds, new windows) goes to the handlers.
class TSearchPage : public QWidget {
    Q_OBJECT

public:
    struct THandlers {
        std::function<bool()> cumulative;            // the setting SearchCumulative
        std::function<void(bool on)> setCumulative;
        // Opens result `row` on the record page; false when it did not open.
        std::function<bool(int row, const TDVASearchResult& result, const QString& fen)> openResult;
        std::function<void(const TDVASearchResult& result, const QString& fen)> openInNewWindow;
        std::function<void(const TDVASearchResult& result)> showInLibrary;
        // "合并棋谱" and "复制": the selected rows (the engine holds their results).
        std::function<void(const QList<int>& rows)> combineResults;
        std::function<void(const QList<int>& rows)> copyResults;
        std::function<bool(const QString& caption, const QString& text)> confirm;
        std::function<void(const QString& library)> libraryChanged;
        std::function<void(bool ok)> sound;
        std::function<QString()> clipboardText;
        // A cancellable progress window, shown while it lives.
        std::function<std::unique_ptr<TTransferProgress>()> progress;
        // The picker's choice for the edit's code, or empty when cancelled.
        std::function<QString(const QString& code)> pickEcco;
    };

    TSearchPage(TDVASearchImpl& engine, const TPinyinFirst& pinyin, TLanguage language,
                TScriptConverter toInterfaceScript, QWidget* parent = nullptr);
    ~TSearchPage() override;

    void SetHandlers(THandlers handlers) { m_handlers = std::move(handlers); }
    void SetRootFolder(const QString& folder);
    // The setup board's skin folder and the small boards' (continuation, preview).
    void SetSkins(const QString& setupSkin, const QString& boardSkin);

    // --- criteria ---------------------------------------------------------------
    TDVASearchData CriteriaFromControls() const;
    // `files` "default" leaves the scope tree as it is.
    void SetControls(const TDVASearchData& criteria);
    // Nothing checked in the scope tree: a search would find nothing.
    bool ScopeIsEmpty() const;

    // --- commands ------------------------------------------------------------------
    void StartSearch();          // "开始搜索"
    void SearchWithinResults();  // "结果再搜索"
    void ClearResults();         // "清空结果"
    void Undo();                 // "退"
    void Redo();                 // "进"
    void PasteFen();             // "粘贴FEN"
    void PickEcco();             // "..."
    // One position: the board becomes it and a search runs; several: the
    // results of all, each record once.
    void SearchPositions(const std::vector<TBoard>& positions);
    // "搜索相似棋谱": the positions reached (with their ply numbers) searched
    // in the given libraries only, added up.
    void SearchSimilar(const std::vector<std::pair<TBoard, int>>& positions, const QString& files);
    void OpenResult(int row);
    void OpenSelectedInNewWindow();
    void ShowSelectedInLibrary();
    void CombineSelected();
    void CopySelected();
    void DeleteSelected();
    // The result after (+1) or before (-1) the cursor, opened.
    bool OpenNeighbourResult(int offset);
    bool CanOpenNeighbourResult(int offset) const;
    int Cursor() const { return m_cursor; }
    void SetCursor(int row) { m_cursor = row; }
    // A script changed the results: show them as the engine holds them.
    void ShowEngineResults();
    // A script's search, done before it returns (after any search of the
    // page): "default" as `files` stands for the scope tree's libraries.
    void RunScriptSearch(TDVASearchData criteria);
    // A script's "clearresult", done before it returns.
    void ClearResultsNow();
    // The checked libraries of the scope tree, each followed by CR LF.
    QString CheckedLibraries() const;

    bool Busy() const;
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    // Enables the buttons for the present state (the idle update).
    void UpdateButtons();

    // --- parts ----------------------------------------------------------------------
    TBoardLayout& Board() const { return *m_board; }
    TSearchCriteriaBox& Criteria() const { return *m_criteria; }
    TDVLTreeView& Scope() const { return *m_scope; }
    QTableView& ResultList() const { return *m_results; }
    TSearchResultModel& Results() const { return *m_resultModel; }
    QLabel& InfoText() const { return *m_info; }
    QTabWidget& Tabs() const { return *m_tabs; }
    TRecordPreviewFrame& Preview() const { return *m_preview; }
    TSearchBranchPage& BranchPage() const { return *m_branchPage; }
    TSearchWaitWindow& WaitWindow() const { return *m_wait; }
    TSearchRunner& Runner() const { return *m_runner; }
    QPushButton& StartButton() const { return *m_start; }
    QPushButton& UndoButton() const { return *m_undo; }
    QPushButton& RedoButton() const { return *m_redo; }
    QPushButton& WithinButton() const { return *m_within; }
    QPushButton& ClearButton() const { return *m_clear; }
    QPushButton& PasteButton() const { return *m_paste; }
    QList<int> SelectedRows() const;
    // "全选" and "反选", with the preview held still meanwhile.
    void SelectAllResults();
    void InvertResultSelection();

signals:
    // The results, statistics and continuations show the finished search.
    void searchFinished(bool ok);
    // The cursor or the results changed (the record page's status line).
    void cursorChanged();

private:
    void runSearch(const TDVASearchData& criteria, bool record);
    void run(TSearchRequest request, bool fillBranches);
    void finished(int ticket, bool ok);
    void refreshResults(bool fillBranches);
    void showWaiting(bool loading);
    void cumulativeClicked(bool on);
    void scopeChecked(TDVLNode& node);
    void resultSelected();
    TDVASearchResult result(int row) const;
    QString searchFen() const;
    bool cumulativeSetting() const;
    QString text(const char16_t* simplified, const char16_t* traditional) const;

    TDVASearchImpl& m_engine;
    TLanguage m_language;
    TScriptConverter m_toScript;
    THandlers m_handlers;
    TSearchHistory m_history;
    int m_cursor = -1;
    bool m_fillBranches = true;
    bool m_emptyScope = false;  // the running request searches nothing: the scope is empty
    bool m_infoCleared = false; // the running request clears the results
    bool m_propagating = false; // a scope check is being carried through the tree
    bool m_holdPreview = false; // the selection changes as a whole

    TBoardLayout* m_board;
    TSearchCriteriaBox* m_criteria;
    TDVLTreeView* m_scope;
    QPushButton* m_start;
    QPushButton* m_undo;
    QPushButton* m_redo;
    QPushButton* m_within;
    QPushButton* m_clear;
    QPushButton* m_paste;
    QTableView* m_results;
    TSearchResultModel* m_resultModel;
    QLabel* m_info;
    QTabWidget* m_tabs;
    TRecordPreviewFrame* m_preview;
    TSearchBranchPage* m_branchPage;
    TSearchRunner* m_runner;
    TSearchWaitWindow* m_wait;
};

} // namespace dv
