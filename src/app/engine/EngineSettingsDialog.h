#pragma once

#include "core/Piece.h"
#include "engines/EngineSettings.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace dv {

// "UCCI引擎设置": the master's and the slave's executable, protocol, opening
// book, search limit (depth or time) and extra commands, side by side.
class TEngineSettingsDialog : public QDialog {
    Q_OBJECT

public:
    // Asks for an existing file: parent, title, start path, filters
    // ("description (patterns)"); empty when cancelled.
    using TChooseFile =
        std::function<QString(QWidget* parent, const QString& title, const QString& start, const QStringList& filters)>;

    explicit TEngineSettingsDialog(TLanguage language, QWidget* parent = nullptr);

    void SetSettings(int role, const TEngineSettings& settings);
    TEngineSettings Settings(int role) const;
    // Replaces the platform's file dialog (tests answer here).
    void SetFileChooser(TChooseFile choose) { m_chooseFile = std::move(choose); }

private:
    struct TGroup {
        QLineEdit* path = nullptr;
        QComboBox* protocol = nullptr; // items in TEngineProtocol's order
        QLineEdit* book = nullptr;
        QRadioButton* byDepth = nullptr;
        QRadioButton* byTime = nullptr;
        QSpinBox* depth = nullptr;
        QSpinBox* time = nullptr;
        QPlainTextEdit* add = nullptr;
    };

    QWidget* createGroup(int role);
    void choose(QLineEdit& edit, const QString& title, const QStringList& filters);
    QString text(const QString& simplified) const;

    TLanguage m_language;
    std::array<TGroup, 2> m_groups;
    TChooseFile m_chooseFile;
};

} // namespace dv
