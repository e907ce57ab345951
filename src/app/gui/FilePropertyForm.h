#pragma once

#include "app/shell/HeaderEditState.h"
#include "app/shell/HeaderShortcuts.h"
#include "app/shell/MainFormDialogs.h"
#include "app/shell/ProgramFolders.h"

#include <QDialog>

#include <functional>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace dv {

class TBoardLayout;
class THeaderTextEdit;
class TMarkLabel;
class TRegData;

// The record header editor "棋谱属性": title, path, source, players, event,
// record type and result, and the start position on a setup board with the
// side to move and the move number.
//
// Record mode edits the header of one record. Modify mode ("修改棋谱属性")
// collects changes for many stored records: every field the user changes is
// marked (its label turns red, a double click on the label takes the mark
// back) and Changes() gives the library page the marked values. Read-only
// shows a header and can only be cancelled.
//
// Typing shortcuts come from Datas/DVAShort.txt (Ctrl+Enter in a field).
// Texts are cut to their stored length on whole characters as they come in,
// and a note says which fields of the header given were cut.
class TFilePropertyForm : public QDialog {
    Q_OBJECT

public:
    TFilePropertyForm(TRegData& settings, const TProgramFolders& folders, TLanguage language,
                      TMainFormDialogs& dialogs, QWidget* parent = nullptr);
    ~TFilePropertyForm() override;

    // Select the mode before the dialog is shown.
    void SetModifyMode(bool on);
    void SetReadOnly(bool on);
    bool ModifyMode() const { return m_state.ModifyMode(); }
    bool ReadOnly() const { return m_readOnly; }

    void SetHeader(const TXQDataHeader& header);
    // Writes the edited values and the kept ones into the header; its other
    // fields stay.
    void GetHeader(TXQDataHeader& header) const;
    // The header "复制前次数据" copies in.
    void SetPreviousHeader(const TXQDataHeader& header) { m_state.SetPreviousHeader(header); }
    // Modify mode: the marked fields with their values.
    bool IsMarked(QAnyStringView scriptName) const { return m_state.IsMarked(scriptName); }
    THeaderChanges Changes() const { return m_state.Changes(); }

    // Record mode: asked with the edited header before the dialog closes
    // with OK; false keeps it open (the owner has said why).
    void SetOnAccept(std::function<bool(const TXQDataHeader&)> check) { m_onAccept = std::move(check); }
    // Opens the shortcut file in the user's editor ("快捷串编辑").
    void SetDocumentOpener(std::function<void(const QString&)> open) { m_openDocument = std::move(open); }

    void accept() override;

    // The controls, for the window's owner and tests.
    THeaderTextEdit& Field(int field) const { return *m_edits[size_t(field)]; }
    TMarkLabel& FieldLabel(int field) const { return *m_labels[size_t(field)]; }
    TMarkLabel& RecordTypeLabel() const { return *m_typeLabel; }
    TMarkLabel& RecordResultLabel() const { return *m_resultLabel; }
    QRadioButton& RecordTypeButton(int recordType) const;
    QRadioButton& RecordResultButton(int recordResult) const;
    QRadioButton& SideButton(TPieceColor side) const;
    QSpinBox& BoutField() const { return *m_bout; }
    TBoardLayout& SetupBoard() const { return *m_board; }
    QGroupBox& StartGroup() const { return *m_startGroup; }
    QLabel& InfoLine() const { return *m_info; }
    QLabel& CutNote() const { return *m_cutNote; }
    QPushButton& OkButton() const { return *m_ok; }
    // "从剪贴板粘贴属性", "复制前次数据", "快捷串编辑", "重新载入快捷串",
    // "从FEN导入", "导出FEN".
    QPushButton& PastePropertyButton() const { return *m_pasteProperty; }
    QPushButton& CopyPreviousButton() const { return *m_copyPrevious; }
    QPushButton& EditShortcutsButton() const { return *m_editShortcuts; }
    QPushButton& ReloadShortcutsButton() const { return *m_reloadShortcuts; }
    QPushButton& FenImportButton() const { return *m_fenImport; }
    QPushButton& FenExportButton() const { return *m_fenExport; }

    // The buttons' commands.
    void CopyPreviousHeader();
    void PasteProperty();
    void EditShortcuts();
    void ReloadShortcuts();
    void ImportFen();
    void ExportFen();
    // Ctrl+Enter in a field.
    void ExpandShortcuts(int field);

private:
    QWidget* BuildTexts(THeaderEditGroup group, const QString& title, bool withChoices);
    QWidget* BuildChoices();
    QWidget* BuildStartPosition();
    QWidget* BuildButtons();
    // Shows the state in the controls without marking anything.
    void ShowState();
    void ShowMarks();
    QString ShortcutFile() const;
    void Sound(const QString& file);
    QString Text(const char16_t* simplified) const;

    TRegData& m_settings;
    TProgramFolders m_folders;
    TLanguage m_language;
    TMainFormDialogs& m_dialogs;
    THeaderEditState m_state;
    THeaderShortcuts m_shortcuts;
    TXQDataHeader m_given;
    bool m_readOnly = false;
    bool m_showing = false; // the state is being shown: changes are not the user's
    std::function<bool(const TXQDataHeader&)> m_onAccept;
    std::function<void(const QString&)> m_openDocument;

    std::vector<THeaderTextEdit*> m_edits;
    std::vector<TMarkLabel*> m_labels;
    TMarkLabel* m_typeLabel = nullptr;
    TMarkLabel* m_resultLabel = nullptr;
    QButtonGroup* m_types = nullptr;
    QButtonGroup* m_results = nullptr;
    QButtonGroup* m_sides = nullptr;
    QSpinBox* m_bout = nullptr;
    TBoardLayout* m_board = nullptr;
    QGroupBox* m_startGroup = nullptr;
    QLabel* m_info = nullptr;
    QLabel* m_cutNote = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_pasteProperty = nullptr;
    QPushButton* m_copyPrevious = nullptr;
    QPushButton* m_editShortcuts = nullptr;
    QPushButton* m_reloadShortcuts = nullptr;
    QPushButton* m_fenImport = nullptr;
    QPushButton* m_fenExport = nullptr;
};

} // namespace dv
