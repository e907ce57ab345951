/*
 * A dialog that edits a record's header. The values and the change marks live in m_state, a
 * THeaderEditState. The widgets in m_edits and m_labels are indexed by the same field numbers as
 * the state. A user edit goes into m_state, and ShowMarks then repaints the marks. ShowState
 * copies the state out to the widgets under m_showing, so that the widgets' signals do not write
 * back into it. SetHeader keeps the given header in m_given, and accept checks the edit and offers
 * it to m_onAccept. Modify mode and read-only mode hide or disable parts of the dialog, and
 * shortcut strings loaded from a file can be expanded in any text field.
 */
#include "FilePropertyForm.h"

#include "HeaderTextEdit.h"
#include "MarkLabel.h"
#include "WindowTexts.h"

#include "app/InterfaceLanguage.h"
#include "app/RegData.h"
#include "core/Fen.h"
#include "core/InternalError.h"
#include "core/RecordScriptName.h"
#include "presentation/BoardLayout.h"
#include "presentation/SetupPosition.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace dv {

namespace {

// The general fields in the order the dialog shows them; the choices come
// after the creator's e-mail.
constexpr const char* GeneralOrder[] = {"name",       "url",        "commentator", "commentatorurl",
                                        "creator",    "creatorurl", "recordkind",  "resulttype",
                                        "from",       "script"};
// With n counting GeneralOrder from 0, the choices row goes in just before n = 6, which is
// "recordkind".
constexpr int ChoicesAfter = 6; // the first six general fields come before the choices

// A record type id of 1 to 4 picks TypeCaptions[id - 1]. A result id of 0 to 4 picks
// ResultCaptions[id].
constexpr const char16_t* TypeCaptions[] = {u"实战开局/全局", u"摆谱开局/全局", u"实战中残局", u"摆谱中残局"};
constexpr const char16_t* ResultCaptions[] = {u"未知", u"红胜", u"黑胜", u"和局", u"多种结果"};

} // namespace

TFilePropertyForm::TFilePropertyForm(TRegData& settings, const TProgramFolders& folders, TLanguage language,
                                     TMainFormDialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_folders(folders)
    , m_language(language)
    , m_dialogs(dialogs)
    , m_state(language)
    , m_openDocument([](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
{
    setObjectName(QStringLiteral("FilePropertyForm"));
    setWindowTitle(QStringLiteral("棋谱属性"));
    // ShowState and ShowMarks walk all FieldCount slots. The three BuildTexts groups together are
    // expected to fill every one of them.
    m_edits.resize(size_t(THeaderEditState::FieldCount));
    m_labels.resize(size_t(THeaderEditState::FieldCount));

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(BuildTexts(THeaderEditGroup::General, QStringLiteral(" 通用 "), true));
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(BuildTexts(THeaderEditGroup::Players, QStringLiteral(" 棋手 "), false));
    middle->addWidget(BuildTexts(THeaderEditGroup::Event, QStringLiteral(" 赛事 "), false));
    middle->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addWidget(BuildStartPosition(), 0, Qt::AlignTop);

    m_info = new QLabel(QStringLiteral("红色字体表示将被修改入棋谱,取消请双击红色部分."));
    m_info->setObjectName(QStringLiteral("InfoLine"));
    // The info line shows only in modify mode. The cut note shows only when ShowState found
    // shortened fields.
    m_info->hide();
    m_cutNote = new QLabel;
    m_cutNote->setObjectName(QStringLiteral("CutNote"));
    m_cutNote->setWordWrap(true);
    m_cutNote->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(m_info);
    layout->addWidget(m_cutNote);
    layout->addWidget(BuildButtons());

    // Captions only: the values come later and stay as they are.
    ConvertWindowTexts(*this, m_language);

    // A missing file is an empty list, without a word.
    m_shortcuts.Load(ShortcutFile());
    // The skin is set before SetHeader places the empty start position on the board.
    m_board->SetSkinPath(m_folders.SkinFolder(m_settings.Read(rkBoardSkinProperty)));
    TXQDataHeader empty;
    InitHeader(empty);
    // An initialised empty header gives every widget a valid starting value. It is also stored in
    // m_given.
    SetHeader(empty);
}

TFilePropertyForm::~TFilePropertyForm() = default;

QWidget* TFilePropertyForm::BuildTexts(THeaderEditGroup group, const QString& title, bool withChoices)
{
    auto* box = new QGroupBox(title);
    auto* form = new QFormLayout(box);
    QList<int> fields;
    // The general fields follow GeneralOrder. The other groups take HeaderEditFields in their own
    // order, filtered by group.
    if (group == THeaderEditGroup::General) {
        for (const char* name : GeneralOrder)
            fields << HeaderEditFieldIndex(QLatin1String(name));
    } else {
        const auto all = HeaderEditFields();
        for (int i = 0; i < int(all.size()); ++i)
            if (all[size_t(i)].group == group)
                fields << i;
    }
    for (int n = 0; n < fields.size(); ++n) {
        if (withChoices && n == ChoicesAfter)
            form->addRow(BuildChoices());
        const int i = fields[n];
        const THeaderEditField& field = HeaderEditFields()[size_t(i)];
        auto* label = new TMarkLabel(QString::fromUtf16(field.label));
        label->setObjectName(QStringLiteral("Label_") + QLatin1String(field.scriptName));
        auto* edit = new THeaderTextEdit(field.maxLength);
        edit->setObjectName(QStringLiteral("Edit_") + QLatin1String(field.scriptName));
        edit->setMinimumWidth(150);
        label->setBuddy(edit);
        form->addRow(label, edit);
        m_labels[size_t(i)] = label;
        m_edits[size_t(i)] = edit;
        // Text set by ShowState or accept under m_showing is not written back. Only a user's
        // typing updates the state and the marks.
        connect(edit, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (m_showing)
                return;
            m_state.SetText(i, text);
            ShowMarks();
        });
        connect(edit, &THeaderTextEdit::expandRequested, this, [this, i] { ExpandShortcuts(i); });
        // A double click on a label drops that field's mark, as the info line tells the user.
        connect(label, &TMarkLabel::doubleClicked, this, [this, i] {
            m_state.ClearFieldMark(i);
            ShowMarks();
        });
    }
    return box;
}

QWidget* TFilePropertyForm::BuildChoices()
{
    auto* choices = new QWidget;
    auto* grid = new QGridLayout(choices);
    grid->setContentsMargins(0, 0, 0, 0);

    m_typeLabel = new TMarkLabel(QString::fromUtf16(RecordTypeFieldLabel));
    m_typeLabel->setObjectName(QStringLiteral("Label_recordtype"));
    m_types = new QButtonGroup(this);
    grid->addWidget(m_typeLabel, 0, 0, 2, 1, Qt::AlignTop);
    // Types 1 to 4 fill a 2 by 2 grid; type 3, for example, gives row (3-1)/2 = 1 and column
    // 1+(2%2) = 1.
    for (int type = 1; type <= 4; ++type) {
        auto* button = new QRadioButton(QString::fromUtf16(TypeCaptions[type - 1]));
        m_types->addButton(button, type);
        grid->addWidget(button, (type - 1) / 2, 1 + (type - 1) % 2);
    }

    m_resultLabel = new TMarkLabel(QString::fromUtf16(RecordResultFieldLabel));
    m_resultLabel->setObjectName(QStringLiteral("Label_recordresult"));
    m_results = new QButtonGroup(this);
    grid->addWidget(m_resultLabel, 2, 0, 3, 1, Qt::AlignTop);
    // Results 0 to 4 start at row 2. Result 3, for example, gives row 2+3/2 = 3 and column 1+3%2 =
    // 2, beside a label that spans rows 2 to 4.
    for (int result = 0; result <= 4; ++result) {
        auto* button = new QRadioButton(QString::fromUtf16(ResultCaptions[result]));
        m_results->addButton(button, result);
        grid->addWidget(button, 2 + result / 2, 1 + result % 2);
    }

    // A click is the user's choice, also of the button already checked.
    connect(m_types, &QButtonGroup::idClicked, this, [this](int type) {
        m_state.SetRecordType(type);
        ShowMarks();
    });
    connect(m_results, &QButtonGroup::idClicked, this, [this](int result) {
        m_state.SetRecordResult(result);
        ShowMarks();
    });
    connect(m_typeLabel, &TMarkLabel::doubleClicked, this, [this] {
        m_state.ClearRecordTypeMark();
        ShowMarks();
    });
    connect(m_resultLabel, &TMarkLabel::doubleClicked, this, [this] {
        m_state.ClearRecordResultMark();
        ShowMarks();
    });
    return choices;
}

QWidget* TFilePropertyForm::BuildStartPosition()
{
    m_startGroup = new QGroupBox(QStringLiteral(" 起始盘面 "));
    auto* layout = new QVBoxLayout(m_startGroup);
    m_board = new TBoardLayout;
    layout->addWidget(m_board, 0, Qt::AlignHCenter);
    connect(m_board, &TBoardLayout::boardChanged, this, [this] { m_state.SetBoard(m_board->Position()); });

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral(" 先行:")));
    m_sides = new QButtonGroup(this);
    // The button ids are the colour values themselves, so an id converts straight back into a
    // TPieceColor.
    for (const auto& [side, caption] : {std::pair{pcRed, u"红方"}, std::pair{pcBlack, u"黑方"}}) {
        auto* button = new QRadioButton(QString::fromUtf16(caption));
        m_sides->addButton(button, side);
        row->addWidget(button);
    }
    connect(m_sides, &QButtonGroup::idClicked, this,
            [this](int side) { m_state.SetFirstToMove(static_cast<TPieceColor>(side)); });
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral(" 起始回合:")));
    m_bout = new QSpinBox;
    m_bout->setRange(1, 9999);
    // setValue from ShowState and ImportFen also emits valueChanged, hence the guard.
    connect(m_bout, &QSpinBox::valueChanged, this, [this](int bout) {
        if (!m_showing)
            m_state.SetBout(bout);
    });
    row->addWidget(m_bout);
    row->addStretch(1);
    layout->addLayout(row);

    auto* fen = new QHBoxLayout;
    m_fenImport = new QPushButton(QStringLiteral("从FEN导入"));
    m_fenExport = new QPushButton(QStringLiteral("导出FEN"));
    // Without auto-default, Enter in any field goes to OK, the dialog's default button.
    m_fenImport->setAutoDefault(false);
    m_fenExport->setAutoDefault(false);
    connect(m_fenImport, &QPushButton::clicked, this, &TFilePropertyForm::ImportFen);
    connect(m_fenExport, &QPushButton::clicked, this, &TFilePropertyForm::ExportFen);
    fen->addWidget(m_fenImport);
    fen->addWidget(m_fenExport);
    fen->addStretch(1);
    layout->addLayout(fen);
    layout->addWidget(new QLabel(QStringLiteral("棋盘上左键双击全部摆好,右键双击全部清除.")));
    return m_startGroup;
}

QWidget* TFilePropertyForm::BuildButtons()
{
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Each button is created, added to the row and connected to its member in the same step.
    auto add = [&](QPushButton*& button, const char16_t* caption, void (TFilePropertyForm::*command)()) {
        button = new QPushButton(QString::fromUtf16(caption));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, command);
        row->addWidget(button);
    };
    add(m_pasteProperty, u"从剪贴板粘贴属性", &TFilePropertyForm::PasteProperty);
    add(m_copyPrevious, u"复制前次数据", &TFilePropertyForm::CopyPreviousHeader);
    add(m_editShortcuts, u"快捷串编辑", &TFilePropertyForm::EditShortcuts);
    add(m_reloadShortcuts, u"重新载入快捷串", &TFilePropertyForm::ReloadShortcuts);
    row->addStretch(1);
    // The connection goes to this class's accept, which checks the edit before it closes.
    add(m_ok, u"确定(&O)", &TFilePropertyForm::accept);
    add(m_cancel, u"取消(&C)", &TFilePropertyForm::reject);
    m_ok->setDefault(true);
    return buttons;
}

void TFilePropertyForm::SetModifyMode(bool on)
{
    m_state.SetModifyMode(on);
    setWindowTitle(Text(on ? u"修改棋谱属性" : u"棋谱属性"));
    // Modify mode hides the start position and the buttons that fill in or load values, shows the
    // info line, and resizes the dialog to fit.
    for (QWidget* w : {static_cast<QWidget*>(m_editShortcuts), static_cast<QWidget*>(m_reloadShortcuts),
                       static_cast<QWidget*>(m_copyPrevious), static_cast<QWidget*>(m_pasteProperty),
                       static_cast<QWidget*>(m_startGroup)})
        w->setVisible(!on);
    m_info->setVisible(on);
    adjustSize();
}

void TFilePropertyForm::SetReadOnly(bool on)
{
    m_readOnly = on;
    // OK and every way of changing a value are disabled.
    for (QWidget* w : {static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_editShortcuts),
                       static_cast<QWidget*>(m_reloadShortcuts), static_cast<QWidget*>(m_copyPrevious),
                       static_cast<QWidget*>(m_pasteProperty), static_cast<QWidget*>(m_fenImport),
                       static_cast<QWidget*>(m_bout), static_cast<QWidget*>(m_board)})
        w->setEnabled(!on);
    // The texts can still be read and copied.
    for (THeaderTextEdit* edit : m_edits)
        edit->setReadOnly(on);
    // A button group is not a widget, so each of its radio buttons is disabled one by one.
    for (QButtonGroup* group : {m_types, m_results, m_sides})
        for (QAbstractButton* button : group->buttons())
            button->setEnabled(!on);
    // In read-only mode Enter triggers Cancel, since OK is disabled.
    m_cancel->setDefault(on);
}

QRadioButton& TFilePropertyForm::RecordTypeButton(int recordType) const
{
    // Valid ids are 1 to 4 here and 0 to 4 for results, the ids BuildChoices gave.
    return *static_cast<QRadioButton*>(m_types->button(recordType));
}

QRadioButton& TFilePropertyForm::RecordResultButton(int recordResult) const
{
    return *static_cast<QRadioButton*>(m_results->button(recordResult));
}

QRadioButton& TFilePropertyForm::SideButton(TPieceColor side) const
{
    // Any colour other than black picks the red button.
    return *static_cast<QRadioButton*>(m_sides->button(side == pcBlack ? pcBlack : pcRed));
}

void TFilePropertyForm::SetHeader(const TXQDataHeader& header)
{
    // accept starts from this copy before writing the state's fields in. Whatever GetHeader leaves
    // untouched therefore keeps its given value.
    m_given = header;
    m_state.SetHeader(header);
    ShowState();
}

void TFilePropertyForm::GetHeader(TXQDataHeader& header) const
{
    m_state.GetHeader(header);
}

void TFilePropertyForm::ShowState()
{
    // Every widget setter below emits its change signal; m_showing stops those signals from
    // writing into m_state.
    m_showing = true;
    for (int i = 0; i < THeaderEditState::FieldCount; ++i)
        m_edits[size_t(i)]->setText(m_state.Text(i));
    m_types->button(m_state.RecordType())->setChecked(true);
    m_results->button(m_state.RecordResult())->setChecked(true);
    m_sides->button(m_state.FirstToMove())->setChecked(true);
    m_bout->setValue(m_state.Bout());
    m_board->SetPosition(m_state.Board());

    QStringList cut;
    for (int field : m_state.CutFields())
        cut << Text(HeaderEditFields()[size_t(field)].label).chopped(1);
    m_cutNote->setText(Text(u"超过可保存长度的内容已截短：") + cut.join(Text(u"、")));
    m_cutNote->setVisible(!cut.isEmpty());
    m_showing = false;
    ShowMarks();
}

void TFilePropertyForm::ShowMarks()
{
    for (int i = 0; i < THeaderEditState::FieldCount; ++i)
        m_labels[size_t(i)]->SetMarked(m_state.IsFieldMarked(i));
    m_typeLabel->SetMarked(m_state.IsRecordTypeMarked());
    m_resultLabel->SetMarked(m_state.IsRecordResultMarked());
}

void TFilePropertyForm::accept()
{
    // In read-only mode OK does nothing, and only Cancel closes the dialog.
    if (m_readOnly)
        return;
    // The record's script runs from beside the record or from its library;
    // a path would make the record reach for a file elsewhere.
    const int script = HeaderEditFieldIndex(u"script");
    const QString scriptName = m_state.Text(script).trimmed();
    // The script name is checked for a new record, and in modify mode only when the script field
    // was changed. An empty name passes either way.
    if ((!ModifyMode() || m_state.IsFieldMarked(script)) && !scriptName.isEmpty() && !IsBareScriptName(scriptName)) {
        m_dialogs.Message(windowTitle(),
                          Text(u"脚本文件只能是一个文件名 (棋谱所在文件夹中的文件或棋库的资源), 不能带路径."),
                          TMainFormDialogs::TIcon::Warning);
        Field(script).setFocus();
        return;
    }
    if (!ModifyMode()) {
        // A start position the user set up must be one a game can start from.
        if (m_state.BoardChanged()) {
            if (const TSetupProblem problem = FindSetupProblem(m_state.Board())) {
                m_dialogs.Message(windowTitle(), SetupProblemText(problem, m_language),
                                  TMainFormDialogs::TIcon::Warning);
                return;
            }
        }
        // The automatic title is taken only when the dialog really closes:
        // while it stays open the title must keep following the names and
        // the result.
        THeaderEditState closing = m_state;
        // The automatic title is applied to a copy, so a refusal below leaves m_state as the user
        // left it.
        closing.ApplyAutomaticTitle();
        if (m_onAccept) {
            TXQDataHeader edited = m_given;
            closing.GetHeader(edited);
            // A false return keeps the dialog open with nothing applied.
            if (!m_onAccept(edited))
                return;
        }
        m_state = closing;
        const int title = HeaderEditFieldIndex(u"name");
        // The title field shows the final title without its textChanged handler writing the value
        // back.
        m_showing = true;
        m_edits[size_t(title)]->setText(m_state.Text(title));
        m_showing = false;
    }
    // Modify mode skips the start-position check and the m_onAccept callback, and closes at once.
    QDialog::accept();
}

void TFilePropertyForm::CopyPreviousHeader()
{
    m_state.CopyPreviousHeader();
    // The copied values are shown in full, cut note and marks included.
    ShowState();
}

void TFilePropertyForm::PasteProperty()
{
    // Shows only a notice that the feature is not available yet.
    m_dialogs.Message(TextByLanguage(m_language, QStringLiteral("请等待"), QStringLiteral("請等待")),
                      TextByLanguage(m_language, QStringLiteral("该功能正在开发中。"),
                                     QStringLiteral("該功能正在開發中。")),
                      TMainFormDialogs::TIcon::Information);
}

QString TFilePropertyForm::ShortcutFile() const
{
    return m_folders.Locate(ProgramFile::HeaderShortcuts);
}

void TFilePropertyForm::EditShortcuts()
{
    // The user's own copy, below the main folder, which the editor can save.
    const QString own = m_folders.Main() + ProgramFile::HeaderShortcuts;
    // The copy is made only once. It takes the shipped file when that file exists and can be
    // copied; otherwise it is an empty file holding only the UTF-8 byte order mark.
    if (!QFileInfo::exists(own)) {
        QDir().mkpath(QFileInfo(own).absolutePath());
        const QString shipped = m_folders.Shipped() + ProgramFile::HeaderShortcuts;
        if (!QFileInfo::exists(shipped) || !QFile::copy(shipped, own)) {
            QFile file(own);
            if (file.open(QIODevice::WriteOnly))
                file.write("\xEF\xBB\xBF");
        }
        // The owner may read and write the file; the group and others may only read it.
        QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    m_openDocument(own);
}

void TFilePropertyForm::ReloadShortcuts()
{
    // Load's success or failure is answered with the OK or the No sound.
    Sound(m_shortcuts.Load(ShortcutFile()) ? ProgramFile::OkSound : ProgramFile::NoSound);
}

void TFilePropertyForm::ExpandShortcuts(int field)
{
    if (m_readOnly)
        return;
    THeaderTextEdit& edit = *m_edits[size_t(field)];
    // Expansion honours the ignore-case setting, and the cursor is then moved to the end without
    // selecting.
    edit.setText(m_shortcuts.Expand(edit.text(), m_language, m_settings.Read(rkShortIgnoreCase)));
    edit.end(false);
}

void TFilePropertyForm::ImportFen()
{
    if (m_readOnly)
        return;
    // Text that is no FEN is passed over without a word.
    const auto read = ReadSetupFEN(QGuiApplication::clipboard()->text());
    if (!read)
        return;
    if (const TSetupProblem problem = FindSetupProblem(read->board)) {
        m_dialogs.Message(windowTitle(), SetupProblemText(problem, m_language), TMainFormDialogs::TIcon::Warning);
        return;
    }
    m_state.SetBoard(read->board);
    m_state.SetBout(read->moveNumber);
    m_state.SetFirstToMove(read->side);
    // Under m_showing the spin box does not call SetBout a second time, and setChecked emits no
    // idClicked.
    m_showing = true;
    m_board->SetPosition(m_state.Board());
    m_bout->setValue(m_state.Bout());
    m_sides->button(m_state.FirstToMove())->setChecked(true);
    m_showing = false;
    Sound(ProgramFile::OkSound);
}

void TFilePropertyForm::ExportFen()
{
    QString fen;
    try {
        // The no-capture counter is written as 0, and the move number comes from the state.
        fen = PositionToFEN(m_state.Board(), m_state.FirstToMove(), 0, m_state.Bout());
    } catch (const EInternalError&) {
        // A damaged board has no FEN.
        Sound(ProgramFile::NoSound);
        return;
    }
    QGuiApplication::clipboard()->setText(fen);
    Sound(ProgramFile::OkSound);
}

void TFilePropertyForm::Sound(const QString& file)
{
    m_dialogs.PlaySound(m_folders.Locate(file));
}

QString TFilePropertyForm::Text(const char16_t* simplified) const
{
    // Captions are written in simplified script and converted to the interface vocabulary of
    // m_language.
    return ToInterfaceVocabulary(m_language, QString::fromUtf16(simplified));
}

} // namespace dv
