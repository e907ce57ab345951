/*
 * Builds a FEN from a setup board, two spin boxes and a pair of side buttons. Each change to the
 * board, the spin boxes or the red button calls Update, which copies every control into m_header
 * and writes Fen() into the read-only line. PasteFen works in the other direction and sets the
 * controls from a clipboard FEN. It raises m_setting while doing so, so that the signals from each
 * control do not rebuild the header from a half-set state. Once everything is set, a single Update
 * runs. The flip box changes only the board's view.
 */
#include "FenGeneratorForm.h"

#include "WindowTexts.h"

#include "app/RegData.h"
#include "core/Fen.h"
#include "presentation/BoardLayout.h"
#include "presentation/SetupPosition.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dv {

namespace {

// Longer clipboard texts are not taken for a FEN.
constexpr int MaxPastedFenLength = 500;

} // namespace

TFenGeneratorForm::TFenGeneratorForm(TRegData& settings, const TProgramFolders& folders, TLanguage language,
                                     TMainFormDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_settings(settings)
    , m_folders(folders)
    , m_language(language)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("FenGeneratorForm"));
    setWindowTitle(QStringLiteral("FEN生成器"));
    // m_header gets its starting values before ApplySkin shows its board and Update overwrites
    // them from the controls.
    InitHeader(m_header);

    m_board = new TBoardLayout;
    auto* notes = new QHBoxLayout;
    notes->addWidget(new QLabel(QStringLiteral("左键双击全部摆好")));
    notes->addStretch(1);
    notes->addWidget(new QLabel(QStringLiteral("右键双击全部清除")));

    auto* values = new QGridLayout;
    m_moveNumber = new QSpinBox;
    // The move number runs from 1 to 9999, and the no-capture counter from 0 to 9999.
    m_moveNumber->setRange(1, 9999);
    m_moveNumber->setValue(1);
    m_noCapture = new QSpinBox;
    m_noCapture->setRange(0, 9999);
    m_noCapture->setValue(0);
    m_red = new QRadioButton(QStringLiteral("红"));
    m_black = new QRadioButton(QStringLiteral("黑"));
    // The two buttons share a parent, so they exclude each other. Only red's toggled signal is
    // connected, and it fires in both directions because checking black unchecks red.
    m_red->setChecked(true);
    m_flip = new QCheckBox(QStringLiteral("翻转棋盘"));
    values->addWidget(new QLabel(QStringLiteral(" 回合数:")), 0, 0);
    values->addWidget(m_moveNumber, 0, 1);
    values->addWidget(new QLabel(QStringLiteral(" 行棋:")), 0, 2);
    values->addWidget(m_red, 0, 3);
    values->addWidget(m_black, 0, 4);
    values->addWidget(new QLabel(QStringLiteral(" 无吃子步数:")), 1, 0);
    values->addWidget(m_noCapture, 1, 1);
    values->addWidget(m_flip, 1, 2, 1, 3);
    values->setColumnStretch(5, 1);

    m_fen = new QLineEdit;
    m_fen->setObjectName(QStringLiteral("FenText"));
    m_fen->setReadOnly(true);
    // Wide enough for the FEN of a full board.
    m_fen->setMinimumWidth(m_fen->fontMetrics().horizontalAdvance(InitialFEN) + 24);
    m_paste = new QPushButton(QStringLiteral("从剪贴板粘贴FEN"));
    m_copy = new QPushButton(QStringLiteral("复制FEN到剪贴板"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_paste);
    buttons->addWidget(m_copy);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_board, 0, Qt::AlignHCenter);
    layout->addLayout(notes);
    layout->addLayout(values);
    layout->addWidget(m_fen);
    layout->addLayout(buttons);

    connect(m_board, &TBoardLayout::boardChanged, this, &TFenGeneratorForm::Update);
    connect(m_moveNumber, &QSpinBox::valueChanged, this, &TFenGeneratorForm::Update);
    connect(m_noCapture, &QSpinBox::valueChanged, this, &TFenGeneratorForm::Update);
    connect(m_red, &QRadioButton::toggled, this, &TFenGeneratorForm::Update);
    // Flipping is not connected to Update, so it never rewrites the FEN.
    connect(m_flip, &QCheckBox::toggled, m_board, &TBoardLayout::SetFlipped);
    connect(m_copy, &QPushButton::clicked, this, &TFenGeneratorForm::CopyFen);
    connect(m_paste, &QPushButton::clicked, this, &TFenGeneratorForm::PasteFen);

    ConvertWindowTexts(*this, m_language);
    ApplySkin();
    // Writes the first FEN from the default controls.
    Update();
}

void TFenGeneratorForm::ApplySkin()
{
    m_board->SetSkinPath(m_folders.SkinFolder(m_settings.Read(rkBoardSkinFEN)));
    // Setting the position from m_header keeps the placed pieces when the skin is applied again.
    m_board->SetPosition(m_header.board);
}

QString TFenGeneratorForm::Fen() const
{
    return PositionToFEN(m_header.board, TPieceColor(m_header.color), m_header.noeatstep, m_header.bout);
}

void TFenGeneratorForm::Update()
{
    // Skipped while PasteFen sets the controls one by one.
    if (m_setting)
        return;
    m_header.board = m_board->Position();
    m_header.color = m_black->isChecked() ? pcBlack : pcRed;
    m_header.bout = m_moveNumber->value();
    m_header.noeatstep = m_noCapture->value();
    m_fen->setText(Fen());
}

void TFenGeneratorForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Refreshes the FEN on every show, so it matches the controls as they are now.
    Update();
}

void TFenGeneratorForm::CopyFen()
{
    // Update runs first so the clipboard gets the FEN of the controls as they stand.
    Update();
    QGuiApplication::clipboard()->setText(Fen());
    Sound(ProgramFile::OkSound);
}

void TFenGeneratorForm::PasteFen()
{
    const QString text = QGuiApplication::clipboard()->text();
    // Empty text is ignored, and so is text of 500 characters or more. A 499-character text is
    // passed on to the reader.
    if (text.isEmpty() || text.size() >= MaxPastedFenLength)
        return;
    // Text that is no FEN, or does not read, changes nothing.
    const auto read = ReadSetupFEN(text);
    if (!read)
        return;
    // A readable position that fails the setup check brings a warning and leaves every control
    // unchanged.
    if (const TSetupProblem problem = FindSetupProblem(read->board)) {
        m_dialogs.Message(windowTitle(), SetupProblemText(problem, m_language), TMainFormDialogs::TIcon::Warning);
        return;
    }
    // Each setter below emits its change signal; m_setting makes Update return early for each of
    // them.
    m_setting = true;
    m_board->SetPosition(read->board);
    m_noCapture->setValue(read->noCapture);
    m_moveNumber->setValue(read->moveNumber);
    (read->side == pcBlack ? m_black : m_red)->setChecked(true);
    m_setting = false;
    // One Update with every control already set writes the pasted position's FEN.
    Update();
    Sound(ProgramFile::OkSound);
}

void TFenGeneratorForm::Sound(const QString& file)
{
    m_dialogs.PlaySound(m_folders.Locate(file));
}

} // namespace dv
