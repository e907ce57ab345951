#pragma once

#include "app/RegKeys.h"
#include "core/Piece.h"

#include <QDialog>

#include <functional>
#include <vector>

class QFormLayout;
class QTabWidget;

namespace dv {

class TProgramFolders;
class TRegData;

// The settings dialog "系统设置": its pages edit the settings store. The
// fields are filled when the dialog is made; accepting it stores every value
// in page order. A number field whose text is not a number keeps the stored
// value; a library folder that cannot be created keeps the previous one.
// The owner then takes the new values into its views.
class TSettingsDialog : public QDialog {
    Q_OBJECT

public:
    TSettingsDialog(TRegData& settings, const TProgramFolders& folders, TLanguage language,
                    QWidget* parent = nullptr);

    // Chooses a folder for the library path (caption, start folder); empty
    // when cancelled.
    void SetFolderChooser(std::function<QString(const QString&, const QString&)> chooser)
    {
        m_chooseFolder = std::move(chooser);
    }
    // "重新关联默认文件".
    void SetOnRegisterFileTypes(std::function<void()> handler) { m_registerFileTypes = std::move(handler); }

    QTabWidget& Pages() const { return *m_pages; }
    // Writes every field to the settings; accepting the dialog does this.
    void Store();
    void accept() override;
    void done(int result) override;

private:
    QWidget* NewPage(const QString& caption, QFormLayout*& form);
    void BuildGeneralPage();
    void BuildFilesPage();
    void BuildBoardsPage();
    void BuildImportPage();
    void BuildColumnsPage();

    void AddText(QFormLayout& form, const QString& caption, const TRegTextKey& key);
    void AddCheck(QFormLayout& form, const QString& caption, const TRegBoolKey& key);
    void AddNumber(QFormLayout& form, const QString& caption, const TRegIntKey& key);
    void AddChoice(QFormLayout& form, const QString& caption, const TRegIntKey& key, const QStringList& items);
    void AddSkin(QFormLayout& form, const QString& caption, const TRegTextKey& key, bool setupBoards);
    void AddLibraryPath(QFormLayout& form);
    void AddTextHead(QFormLayout& form);
    void StoreLibraryPath(const QString& value);

    TRegData& m_settings;
    const TProgramFolders& m_folders;
    TLanguage m_language;
    QTabWidget* m_pages;
    std::function<QString(const QString&, const QString&)> m_chooseFolder;
    std::function<void()> m_registerFileTypes;
    // Filled in page order while the pages are built; run after the window
    // texts are converted, so that user values are never converted.
    std::vector<std::function<void()>> m_loaders;
    std::vector<std::function<void()>> m_storers;
};

} // namespace dv
