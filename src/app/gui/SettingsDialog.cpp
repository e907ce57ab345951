/*
 * Builds the tabbed settings dialog, where each field is made by an Add helper that pushes one
 * loader and one storer closure onto the dialog's two lists. The constructor builds every page,
 * converts the window texts, then runs each loader once to put the stored values into the fields.
 * Accepting runs each storer in the order the fields were built. Skin lists come from scanning
 * both skin folders on disk, and the library path is written only once its folder exists or can be
 * made. Every way of closing the dialog records the open tab, so the next dialog opens on it.
 */
#include "SettingsDialog.h"

#include "WindowTexts.h"

#include "app/InterfaceLanguage.h"
#include "app/ProgramFolder.h"
#include "app/RegData.h"
#include "app/shell/ProgramFolders.h"
#include "presentation/BoardShowSet.h"
#include "presentation/SkinFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <memory>

namespace dv {

namespace {

// The captions of the library record list's columns, in column order.
constexpr const char16_t* ColumnCaptions[RecordColumnCount] = {
    u"棋谱标题:", u"归类路径:",   u"来源:",       u"赛事分类:",   u"赛事:",         u"轮次:",     u"组别:",
    u"台次:",     u"日期:",       u"地点:",       u"时间规则:",   u"红方:",         u"红所属队:", u"红方用时:",
    u"红等级分:", u"黑方:",       u"黑所属队:",   u"黑方用时:",   u"黑等级分:",     u"裁判员:",   u"记录员:",
    u"解说者:",   u"解说者Email:", u"创建者:",    u"创建者Email:", u"创建日期:",    u"更新日期:", u"布局:",
    u"类型:",     u"棋局性质:",   u"结果:",       u"结束方式:",   u"先行:",         u"起始回合:", u"脚本文件:",
};

// folder is the subfolder name and is the value written to the setting; name is what the combo box
// shows; setupBoard is true when the skin's Type is non-zero, and AddSkin uses it to split skins
// between board kinds.
struct TSkinEntry {
    QString folder;
    QString name;
    bool setupBoard;
};

// The skins of both skin folders: every subfolder with a settings file.
QList<TSkinEntry> findSkins(const TProgramFolders& folders, TLanguage language)
{
    // The main folder is scanned before the shipped one, and each base is scanned in name order,
    // so when both hold a subfolder of the same name the main folder's entry wins and the shipped
    // one is skipped. Example: main has Wood, shipped has Wood and Jade, giving Wood (main) and
    // Jade (shipped).
    QList<TSkinEntry> skins;
    QStringList seen;
    for (const QString& base : {folders.Main(), folders.Shipped()}) {
        const QDir dir(base + ProgramFile::SkinsFolder);
        for (const QString& folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString ini = dir.filePath(folder) + u'/' + SkinFile::Settings;
            // A folder is marked as seen only once its settings file is found, so a main subfolder
            // without one does not hide a shipped skin of the same name.
            if (seen.contains(folder) || !QFileInfo(ini).isFile())
                continue;
            seen << folder;
            const TBoardShowSet set = ReadBoardShowSet(ini);
            // A skin with an empty Name is listed under its folder name; either way the text goes
            // through ToInterfaceScript here, because these items are added after
            // ConvertWindowTexts has run.
            skins.append({folder, ToInterfaceScript(language, set.Name.isEmpty() ? folder : set.Name), set.Type != 0});
        }
    }
    return skins;
}

// The validator is parented to the edit, so it is deleted with the edit. A dot passes the
// validator, but AddNumber parses with toInt, so text such as 1.5 is not stored.
QLineEdit* numberField()
{
    auto* edit = new QLineEdit;
    // Digits and the decimal point only, as the fields always took.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edit));
    edit->setMaximumWidth(90);
    return edit;
}

} // namespace

// The order matters: the pages must be built first, because building fills the loader and storer
// lists that the rest of the constructor runs.
TSettingsDialog::TSettingsDialog(TRegData& settings, const TProgramFolders& folders, TLanguage language,
                                 QWidget* parent)
    : QDialog(parent), m_settings(settings), m_folders(folders), m_language(language), m_pages(new QTabWidget)
{
    setObjectName(QStringLiteral("SetupForm"));
    setWindowTitle(QStringLiteral("系统设置"));
    BuildGeneralPage();
    BuildFilesPage();
    BuildBoardsPage();
    BuildImportPage();
    BuildColumnsPage();

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttons);

    // Only texts present at this point are converted, including the items AddChoice has already
    // added; values put in by the loaders below are left as they are.
    ConvertWindowTexts(*this, m_language);
    for (const auto& load : m_loaders)
        load();
    // A stale page index is clamped to the tabs that exist. For example, 7 with five tabs opens
    // tab 4, and -1 opens tab 0.
    m_pages->setCurrentIndex(std::clamp(m_settings.SettingsPage(), 0, m_pages->count() - 1));
    resize(620, 560);
}

// The form is returned through the reference parameter and laid out on a widget inside a scroll
// area. Because the area is widget-resizable, the form stretches to the tab's width and scrolls
// when it is taller.
QWidget* TSettingsDialog::NewPage(const QString& caption, QFormLayout*& form)
{
    auto* content = new QWidget;
    form = new QFormLayout(content);
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_pages->addTab(scroll, caption);
    return content;
}

// The object name comes from the key's name, so fields can be found by key. Each closure captures
// the edit pointer and this; the widget and the closures live as long as the dialog.
void TSettingsDialog::AddText(QFormLayout& form, const QString& caption, const TRegTextKey& key)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(key.key.name));
    form.addRow(caption, edit);
    m_loaders.push_back([=, this] { edit->setText(m_settings.Read(key)); });
    m_storers.push_back([=, this] { m_settings.Write(key, edit->text()); });
}

void TSettingsDialog::AddCheck(QFormLayout& form, const QString& caption, const TRegBoolKey& key)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(key.key.name));
    form.addRow(box);
    m_loaders.push_back([=, this] { box->setChecked(m_settings.Read(key)); });
    m_storers.push_back([=, this] { m_settings.Write(key, box->isChecked()); });
}

void TSettingsDialog::AddNumber(QFormLayout& form, const QString& caption, const TRegIntKey& key)
{
    QLineEdit* edit = numberField();
    edit->setObjectName(QLatin1String(key.key.name));
    form.addRow(caption, edit);
    m_loaders.push_back([=, this] { edit->setText(QString::number(m_settings.Read(key))); });
    // toInt fails on empty text, on text with a dot, and on values beyond int, for example "",
    // "3.5" or "99999999999", and the stored value then stays. "12" writes 12.
    m_storers.push_back([=, this] {
        bool isNumber = false;
        const int value = edit->text().toInt(&isNumber);
        if (isNumber)
            m_settings.Write(key, value);
    });
}

void TSettingsDialog::AddChoice(QFormLayout& form, const QString& caption, const TRegIntKey& key,
                                const QStringList& items)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(key.key.name));
    combo->addItems(items);
    form.addRow(caption, combo);
    // The stored value is an item index, clamped to the list. A stored 9 with two items selects
    // item 1; a negative value selects item 0.
    m_loaders.push_back([=, this] { combo->setCurrentIndex(std::clamp(m_settings.Read(key), 0, combo->count() - 1)); });
    // The index is what gets written, so the order of the items passed in is the stored encoding.
    m_storers.push_back([=, this] { m_settings.Write(key, combo->currentIndex()); });
}

void TSettingsDialog::AddSkin(QFormLayout& form, const QString& caption, const TRegTextKey& key, bool setupBoards)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(key.key.name));
    form.addRow(caption, combo);
    // Items are added here rather than at build time, so ConvertWindowTexts never touches them,
    // and the skin folders are scanned again for each skin field each time the dialog is made.
    m_loaders.push_back([=, this] {
        for (const TSkinEntry& skin : findSkins(m_folders, m_language))
            if (skin.setupBoard == setupBoards)
                combo->addItem(skin.name, skin.folder);
        const QString current = m_settings.Read(key);
        // A stored folder that no longer exists gets an entry of its own, with the folder as both
        // text and data. The current choice is kept, and storing writes the same value back.
        if (combo->findData(current) < 0)
            combo->addItem(current, current); // a skin that is missing stays chosen
        combo->setCurrentIndex(combo->findData(current));
    });
    m_storers.push_back([=, this] { m_settings.Write(key, combo->currentData().toString()); });
}

void TSettingsDialog::AddLibraryPath(QFormLayout& form)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(rkLibraryPath.key.name));
    auto* browse = new QToolButton;
    browse->setText(QStringLiteral("..."));
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(browse);
    form.addRow(QStringLiteral("棋谱管理路径:"), row);
    // Without a chooser the button does nothing. The dialog starts at the field's path resolved
    // against the main folder, and a chosen folder is written with a trailing separator.
    connect(browse, &QToolButton::clicked, this, [=, this] {
        if (!m_chooseFolder)
            return;
        const QString folder = m_chooseFolder(ToInterfaceVocabulary(m_language, QStringLiteral("请选择棋谱管理文件夹。")),
                                              AbsoluteSettingPath(edit->text(), m_settings.MainFolder()));
        if (!folder.isEmpty())
            edit->setText(WithTrailingSeparator(folder));
    });
    m_loaders.push_back([=, this] { edit->setText(m_settings.Read(rkLibraryPath)); });
    m_storers.push_back([=, this] { StoreLibraryPath(edit->text()); });
}

// An unchanged value returns before any folder is made. An empty value is written without a folder
// check. Otherwise the path is resolved against the main folder for mkpath, but the text as typed,
// possibly relative, is what gets stored.
void TSettingsDialog::StoreLibraryPath(const QString& value)
{
    if (value == m_settings.Read(rkLibraryPath))
        return;
    // A folder that cannot be made leaves the libraries where they were.
    if (!value.isEmpty() && !QDir().mkpath(AbsoluteSettingPath(value, m_settings.MainFolder())))
        return;
    m_settings.Write(rkLibraryPath, value);
}

void TSettingsDialog::AddTextHead(QFormLayout& form)
{
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QLatin1String(rkTxtFileHead.key.name));
    auto* restore = new QPushButton(QStringLiteral("恢复默认设置"));
    form.addRow(new QLabel(QStringLiteral("文本文件保存及导出头部定义:")));
    form.addRow(memo);
    form.addRow(restore);
    // The stored header uses CRLF line ends and the editor uses LF; this shows CRLF as LF, and the
    // storer turns LF back into CRLF. Example: "a\r\nb" shows as two lines and is stored again as
    // "a\r\nb". The copy is needed because replace changes its string in place.
    auto show = [memo](const QString& text) { memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))); };
    // Restoring only fills the editor with the default; nothing is written unless the dialog is
    // then accepted.
    connect(restore, &QPushButton::clicked, this, [=, this] { show(m_settings.DefaultText(rkTxtFileHead.key)); });
    m_loaders.push_back([=, this] { show(m_settings.Read(rkTxtFileHead)); });
    m_storers.push_back([=, this] {
        m_settings.Write(rkTxtFileHead, memo->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
    });
}

// The rows are added in the order their storers run on accept.
void TSettingsDialog::BuildGeneralPage()
{
    QFormLayout* form = nullptr;
    NewPage(QStringLiteral("常规"), form);
    AddText(*form, QStringLiteral("您的姓名:"), rkUserName);
    AddText(*form, QStringLiteral("您的Email:"), rkUserEmail);
    AddChoice(*form, QStringLiteral("界面语言:"), rkLanguage, {QStringLiteral("简体中文"), QStringLiteral("繁体中文")});
    form->addRow(new QLabel(QStringLiteral("该设置在重新运行后生效")));
    AddCheck(*form, QStringLiteral("繁简显示自动转换"), rkAutoCode);
    AddLibraryPath(*form);
    AddText(*form, QStringLiteral("红方标签定义:"), rkLabelRedName);
    AddText(*form, QStringLiteral("黑方标签定义:"), rkLabelBlackName);
    AddNumber(*form, QStringLiteral("撤销节点上限:"), rkUndoMaxNode);
    AddNumber(*form, QStringLiteral("撤销步数上限:"), rkUndoStep);
    AddCheck(*form, QStringLiteral("快捷替换不区分大小写"), rkShortIgnoreCase);
    AddNumber(*form, QStringLiteral("注解查看字体尺寸:"), rkCommentFontSize);
    AddNumber(*form, QStringLiteral("棋局信息框字体尺寸:"), rkInfoFontSize);
    AddNumber(*form, QStringLiteral("注解编辑字体尺寸:"), rkEditFontSize);
    AddChoice(*form, QStringLiteral("主窗口标题显示方式:"), rkTitleStyle,
              {QStringLiteral("文件名"), QStringLiteral("棋谱标题"), QStringLiteral("全路径+文件名"),
               QStringLiteral("管理路径+文件名"), QStringLiteral("管理路径+棋谱标题")});
    // The list holds item 0 and then "1" to "32", 33 items in all, so for indexes 1 to 32 the
    // stored index equals the number shown.
    QStringList threads{QStringLiteral("自动")};
    for (int i = 1; i <= 32; ++i)
        threads << QString::number(i);
    AddChoice(*form, QStringLiteral("搜索线程数:"), rkSearchThread, threads);
    AddCheck(*form, QStringLiteral("自动检测版本更新"), rkAutoCheckUpdate);
    AddText(*form, QStringLiteral("棋库树根节点命名:"), rkTreeRootName);
    AddCheck(*form, QStringLiteral("保存文件时对不支持的特性进行提示"), rkUnsupportPrompt);
    AddCheck(*form, QStringLiteral("棋库树列表显示棋库名"), rkTreeViewUseLibName);
}

void TSettingsDialog::BuildFilesPage()
{
    QFormLayout* form = nullptr;
    NewPage(QStringLiteral("文件设置"), form);
    AddChoice(*form, QStringLiteral("象棋演播室XQF文件读取编码:"), rkXQFCode,
              {QStringLiteral("简体中文(GB2312, GBK)"), QStringLiteral("繁体中文(Big5)")});
    AddChoice(*form, QStringLiteral("PGN文件保存编码:"), rkPGNSaveCode,
              {QStringLiteral("根据本机区域自动编码"), QStringLiteral("简体中文(GB2312, GBK)"),
               QStringLiteral("繁体中文(Big5)"), QStringLiteral("Unicode(UTF-8)")});
    AddCheck(*form, QStringLiteral("保存为ICCS格式"), rkPGNICCS);
    AddCheck(*form, QStringLiteral("打开和保存棋谱时重新判定开局编号(ECCO)"), rkEccoOnLoad);
    auto* associate = new QPushButton(QStringLiteral("重新关联默认文件"));
    associate->setObjectName(QStringLiteral("btnRegisterFileTypes"));
    // This runs the handler at once when clicked, not on accept, and does nothing if no handler
    // was set.
    connect(associate, &QPushButton::clicked, this, [this] {
        if (m_registerFileTypes)
            m_registerFileTypes();
    });
    form->addRow(associate);
    AddTextHead(*form);
    auto* columns = new QSpinBox;
    columns->setObjectName(QLatin1String(rkTextFileCols.key.name));
    // QSpinBox::setValue clamps to this range, so a stored value outside 1 to 9 loads as 1 or 9
    // and is written back that way on accept.
    columns->setRange(1, 9);
    form->addRow(QStringLiteral("栏数:"), columns);
    m_loaders.push_back([=, this] { columns->setValue(m_settings.Read(rkTextFileCols)); });
    m_storers.push_back([=, this] { m_settings.Write(rkTextFileCols, columns->value()); });
}

void TSettingsDialog::BuildBoardsPage()
{
    QFormLayout* form = nullptr;
    NewPage(QStringLiteral("棋盘外观"), form);
    // false lists only skins whose Type is 0 (the main, deduction and preview boards); true lists
    // only skins with a non-zero Type.
    AddSkin(*form, QStringLiteral("主界面棋盘:"), rkBoardSkin, false);
    AddSkin(*form, QStringLiteral("推演棋盘:"), rkBoardSkinDeduce, false);
    AddSkin(*form, QStringLiteral("搜索页棋盘:"), rkBoardSkinSearch, true);
    AddSkin(*form, QStringLiteral("FEN生成器棋盘:"), rkBoardSkinFEN, true);
    AddSkin(*form, QStringLiteral("棋谱属性棋盘:"), rkBoardSkinProperty, true);
    AddSkin(*form, QStringLiteral("预览棋盘:"), rkBoardSkinPreview, false);
    AddCheck(*form, QStringLiteral("主界面动画"), rkAnimateOn);
    AddCheck(*form, QStringLiteral("主界面声效"), rkSoundOn);
    AddCheck(*form, QStringLiteral("推演棋盘动画"), rkDeduceAnimateOn);
    AddCheck(*form, QStringLiteral("推演棋盘声效"), rkDeduceSoundOn);
    AddCheck(*form, QStringLiteral("预览动画"), rkPreviewAnimateOn);
    AddCheck(*form, QStringLiteral("预览声效"), rkPreviewSoundOn);
    AddNumber(*form, QStringLiteral("走棋动画时长(毫秒):"), rkAnimateTime);
}

void TSettingsDialog::BuildImportPage()
{
    QFormLayout* form = nullptr;
    NewPage(QStringLiteral("导入"), form);
    AddText(*form, QStringLiteral("行棋行过滤字符:"), rkTextImportFilter);
}

void TSettingsDialog::BuildColumnsPage()
{
    QFormLayout* form = nullptr;
    NewPage(QStringLiteral("棋谱列表宽度"), form);
    form->addRow(new QLabel(QStringLiteral("设定棋谱列表中每项以像素为单位的显示宽度, 设为0不显示.")));
    // The spin box pointers are shared through a shared_ptr, so the loader and the storer, which
    // each copy their captures, see the same array after this function returns.
    auto fields = std::make_shared<std::array<QSpinBox*, RecordColumnCount>>();
    for (int i = 0; i < RecordColumnCount; ++i) {
        auto* field = new QSpinBox;
        field->setObjectName(QLatin1String(rkRecordColumns[size_t(i)].key.name));
        // Per the page's label, 0 hides a column. Stored widths above 2999 load clamped to 2999.
        field->setRange(0, 2999);
        form->addRow(QString::fromUtf16(ColumnCaptions[i]), field);
        (*fields)[size_t(i)] = field;
    }
    m_loaders.push_back([=, this] {
        const auto widths = m_settings.ReadRecordColumns();
        for (int i = 0; i < RecordColumnCount; ++i)
            (*fields)[size_t(i)]->setValue(widths[size_t(i)]);
    });
    m_storers.push_back([=, this] {
        std::array<int, RecordColumnCount> widths{};
        for (int i = 0; i < RecordColumnCount; ++i)
            widths[size_t(i)] = (*fields)[size_t(i)]->value();
        m_settings.WriteRecordColumns(widths);
    });
}

// This is public, so the owner can write the fields without closing the dialog; the storers run in
// the order the fields were built.
void TSettingsDialog::Store()
{
    for (const auto& store : m_storers)
        store();
}

void TSettingsDialog::accept()
{
    Store();
    QDialog::accept();
}

// QDialog::accept and reject both end here, as does closing the window, so the open tab is
// remembered either way. On accept, Store has already run before this.
void TSettingsDialog::done(int result)
{
    m_settings.SetSettingsPage(m_pages->currentIndex());
    QDialog::done(result);
}

} // namespace dv
