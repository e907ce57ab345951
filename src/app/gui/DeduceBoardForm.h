#pragma once

#include "app/shell/AnalysisLine.h"
#include "app/shell/MainFormDialogs.h"
#include "app/shell/ProgramFolders.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QToolBar;

namespace dv {

class TBoardBox;
class TRegData;

// The analysis board "推演棋盘": a second board in a tool window of its own,
// with a single-line record of its own (no variations, no undo), on which
// the user tries a line from the open record's position and then writes it
// into the record. It starts again from the record whenever the record
// changes while the window shows. Created hidden at start and kept until the
// program ends.
class TDeduceBoardForm : public QWidget {
    Q_OBJECT

public:
    TDeduceBoardForm(TMoveManage& mainRecord, TRegData& settings, const TProgramFolders& folders, TLanguage language,
                     TMainFormDialogs& dialogs, QWidget* parent = nullptr);

    TBoardBox& Board() const { return *m_board; }
    TMoveManage& Record() { return m_record; }
    QCheckBox& FromPreviousBox() const { return *m_fromPrevious; }
    QToolBar& ToolBar() const { return *m_toolBar; }
    QAction& FirstAction() const { return *m_first; }
    QAction& PrevAction() const { return *m_prev; }
    QAction& NextAction() const { return *m_next; }
    QAction& LastAction() const { return *m_last; }
    QAction& DeleteAction() const { return *m_delete; }
    QAction& WriteAction() const { return *m_write; }
    QAction& CopyFenAction() const { return *m_copyFen; }

    // Starts the analysis line from the open record's position (or before
    // its current move, with "上一步开始").
    void StartFromMainRecord();
    // "写入": the analysis line into the open record, as one edit.
    void WriteIntoMainRecord();
    // The FEN the context menu copies: the board's position with its side
    // to move, move number 1 and no-capture counter 0.
    QString BoardFen() const;
    // Takes the skin, sound and animation from the settings.
    void ApplySettings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RecordChanged();
    void StepForward();
    void FitToBoard();
    QAction* NewTool(const QString& text, int icon, void (TDeduceBoardForm::*command)());
    void Copied();

    TMoveManage& m_main;
    TRegData& m_settings;
    TProgramFolders m_folders;
    TLanguage m_language;
    TMainFormDialogs& m_dialogs;
    TMoveManage m_record;
    TBoardBox* m_board = nullptr;
    QWidget* m_boardPanel = nullptr;
    QToolBar* m_toolBar = nullptr;
    QCheckBox* m_fromPrevious = nullptr;
    QAction* m_first = nullptr;
    QAction* m_prev = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_write = nullptr;
    QAction* m_copyFen = nullptr;
    QAction* m_copyPicture = nullptr;
    QAction* m_copyText = nullptr;
};

} // namespace dv
