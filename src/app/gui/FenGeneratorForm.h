#pragma once

#include "app/shell/MainFormDialogs.h"
#include "app/shell/ProgramFolders.h"
#include "core/XQDataHeader.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace dv {

class TBoardLayout;
class TRegData;

// The FEN generator "FEN生成器": a setup board with the move number, the side
// to move and the no-capture counter, and the FEN of that position, kept up
// to date with every change; the FEN goes to the clipboard and a FEN from
// the clipboard sets everything up. A tool window of the main window,
// created hidden at start and kept until the program ends.
class TFenGeneratorForm : public QWidget {
    Q_OBJECT

public:
    TFenGeneratorForm(TRegData& settings, const TProgramFolders& folders, TLanguage language,
                      TMainFormDialogs& dialogs, QWidget* parent = nullptr);

    // The position the controls describe.
    const TXQDataHeader& Position() const { return m_header; }
    QString Fen() const;

    // "复制FEN到剪贴板" and "从剪贴板粘贴FEN".
    void CopyFen();
    void PasteFen();

    TBoardLayout& SetupBoard() const { return *m_board; }
    QSpinBox& MoveNumberField() const { return *m_moveNumber; }
    QSpinBox& NoCaptureField() const { return *m_noCapture; }
    QRadioButton& SideButton(TPieceColor side) const { return side == pcBlack ? *m_black : *m_red; }
    QCheckBox& FlipBox() const { return *m_flip; }
    QLineEdit& FenField() const { return *m_fen; }
    QPushButton& CopyButton() const { return *m_copy; }
    QPushButton& PasteButton() const { return *m_paste; }

    // Takes the skin named in the settings (again after they changed).
    void ApplySkin();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Takes every value from the controls and writes the FEN.
    void Update();
    void Sound(const QString& file);

    TRegData& m_settings;
    TProgramFolders m_folders;
    TLanguage m_language;
    TMainFormDialogs& m_dialogs;
    TXQDataHeader m_header;
    bool m_setting = false; // the controls are being set from a pasted FEN

    TBoardLayout* m_board = nullptr;
    QSpinBox* m_moveNumber = nullptr;
    QSpinBox* m_noCapture = nullptr;
    QRadioButton* m_red = nullptr;
    QRadioButton* m_black = nullptr;
    QCheckBox* m_flip = nullptr;
    QLineEdit* m_fen = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_paste = nullptr;
};

} // namespace dv
