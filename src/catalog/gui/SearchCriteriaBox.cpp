/*
 * Builds the search criteria controls and converts between them and TDVASearchData. Read copies
 * the control values into a criteria record, and Show writes a record back, clamping out-of-range
 * values. While the user edits, the toggle handlers keep "忽略余子" and "子力" exclusive. Show blocks
 * those handlers so that a record with both set is shown as it is. The move limit is stored as one
 * signed number: its sign is taken from the direction combo.
 */
#include "SearchCriteriaBox.h"

#include "catalog/SearchResultModel.h"
#include "core/Ecco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace dv {

namespace {

// Caption from UTF-16, object name from Latin-1. Several boxes share one object name, for example
// all four type boxes, so a name lookup cannot tell them apart.
QCheckBox* checkBox(const char16_t* caption, const char* name, QWidget* parent, bool checked)
{
    auto* box = new QCheckBox(QString::fromUtf16(caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

} // namespace

TSearchCriteriaBox::TSearchCriteriaBox(QWidget* parent)
    : QWidget(parent)
{
    auto* types = new QGroupBox(QStringLiteral(" 棋局类型 "), this);
    auto* typeLayout = new QGridLayout(types);
    static const char16_t* const typeCaptions[4] = {u"实全", u"摆全", u"实残", u"摆残"};
    // A 2×2 grid: row i/2, column i%2, so i = 3 lands at row 1, column 1. Index i is the same
    // index used in criteria.type.
    for (int i = 0; i < 4; ++i) {
        m_type[i] = checkBox(typeCaptions[i], "cbSearchType", types, true);
        typeLayout->addWidget(m_type[i], i / 2, i % 2);
    }
    auto* results = new QGroupBox(QStringLiteral(" 对局结果 "), this);
    auto* resultLayout = new QGridLayout(results);
    static const char16_t* const resultCaptions[5] = {u"未知", u"红胜", u"黑胜", u"和局", u"多结果"};
    // Rows of three: i = 3 lands at row 1, column 0 and i = 4 at row 1, column 1. Index i matches
    // criteria.result.
    for (int i = 0; i < 5; ++i) {
        m_result[i] = checkBox(resultCaptions[i], "cbSearchResult", results, true);
        resultLayout->addWidget(m_result[i], i / 3, i % 3);
    }

    m_ignoreOther = checkBox(u"忽略余子", "cbSearchIgnoreOther", this, false);
    m_onlyInit = checkBox(u"仅初始", "cbSearchOnlyInit", this, false);
    m_pieceOnly = checkBox(u"子力", "cbSearchPieceOnly", this, false);
    // Read and Show do not touch this box; SearchPage connects it and keeps it in sync.
    m_cumulative = checkBox(u"结果累加", "cbSearchCumulative", this, false);
    m_moveColor = new QComboBox(this);
    m_moveColor->setObjectName(QStringLiteral("cbSearchMoveColor"));
    // Item indexes 0, 1 and 2 are stored as movecolor as they are.
    m_moveColor->addItems({QStringLiteral("下步任意"), QStringLiteral("下步红走"), QStringLiteral("下步黑走")});
    // The two modes compare differently; the engine takes one of them.
    connect(m_ignoreOther, &QCheckBox::toggled, this, [this](bool on) {
        // Only a check clears the other box. The other box's resulting unchecked toggle does
        // nothing, so the two handlers do not loop.
        if (on)
            m_pieceOnly->setChecked(false);
    });
    connect(m_pieceOnly, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_ignoreOther->setChecked(false);
    });

    m_red = new QLineEdit(this);
    m_red->setObjectName(QStringLiteral("editSearchRed"));
    m_black = new QLineEdit(this);
    m_black->setObjectName(QStringLiteral("editSearchBlack"));
    m_ecco = new QLineEdit(this);
    m_ecco->setObjectName(QStringLiteral("editSearchECCO"));
    // Three characters, the same length that PickEcco keeps from a picked code.
    m_ecco->setMaxLength(3);
    m_eccoPicker = new QToolButton(this);
    m_eccoPicker->setObjectName(QStringLiteral("sbSearchEditECCO"));
    m_eccoPicker->setText(QStringLiteral("..."));
    m_content = new QLineEdit(this);
    m_content->setObjectName(QStringLiteral("editSearchContent"));
    m_regExpr = checkBox(u"正则式", "cbSearchRegExpr", this, false);
    m_step = new QSpinBox(this);
    m_step->setObjectName(QStringLiteral("seSearchStep"));
    // Show clamps stored values to this upper bound.
    m_step->setRange(0, 999);
    m_stepDirection = new QComboBox(this);
    m_stepDirection->setObjectName(QStringLiteral("cbSearchStepDirection"));
    // Index 1 makes Read store the step as a negative number.
    m_stepDirection->addItems({QStringLiteral("以内"), QStringLiteral("以上")});

    auto* modes = new QGridLayout;
    modes->addWidget(m_ignoreOther, 0, 0);
    modes->addWidget(m_onlyInit, 0, 1);
    modes->addWidget(m_pieceOnly, 1, 0);
    modes->addWidget(m_cumulative, 1, 1);
    modes->addWidget(m_moveColor, 2, 0, 1, 2);

    auto* edits = new QGridLayout;
    edits->addWidget(new QLabel(QStringLiteral("执红:"), this), 0, 0);
    edits->addWidget(m_red, 0, 1);
    edits->addWidget(new QLabel(QStringLiteral("执黑:"), this), 0, 2);
    edits->addWidget(m_black, 0, 3);
    edits->addWidget(new QLabel(QStringLiteral("开局:"), this), 1, 0);
    auto* ecco = new QHBoxLayout;
    ecco->addWidget(m_ecco);
    ecco->addWidget(m_eccoPicker);
    edits->addLayout(ecco, 1, 1);
    edits->addWidget(new QLabel(QStringLiteral("步数限制:"), this), 1, 2);
    auto* step = new QHBoxLayout;
    step->addWidget(m_step);
    step->addWidget(m_stepDirection);
    step->addWidget(new QLabel(QStringLiteral("步"), this));
    edits->addLayout(step, 1, 3);
    edits->addWidget(new QLabel(QStringLiteral("内容:"), this), 2, 0);
    edits->addWidget(m_content, 2, 1, 1, 2);
    edits->addWidget(m_regExpr, 2, 3);

    auto* groups = new QVBoxLayout;
    groups->addWidget(types);
    groups->addWidget(results);
    groups->addLayout(modes);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(groups);
    layout->addLayout(edits);
}

// Fills type, result, ecco, modes, side to move, text, players and step, and leaves board, files
// and cumulative to the caller.
void TSearchCriteriaBox::Read(TDVASearchData& criteria) const
{
    for (int i = 0; i < 4; ++i)
        criteria.type[i] = m_type[i]->isChecked();
    for (int i = 0; i < 5; ++i)
        criteria.result[i] = m_result[i]->isChecked();
    criteria.ecco = SearchEccoCode(m_ecco->text());
    criteria.ignoreother = m_ignoreOther->isChecked();
    criteria.onlyinit = m_onlyInit->isChecked();
    criteria.pieceonly = m_pieceOnly->isChecked();
    // An empty combo reports -1, which is stored as 0.
    criteria.movecolor = m_moveColor->currentIndex() < 0 ? 0 : m_moveColor->currentIndex();
    criteria.content = m_content->text();
    criteria.isregexpr = m_regExpr->isChecked();
    criteria.red = m_red->text();
    criteria.black = m_black->text();
    // Example: 30 with index 1 gives -30 and with index 0 gives 30. A value of 0 stays 0 in either
    // direction.
    const int steps = std::max(0, m_step->value());
    criteria.step = m_stepDirection->currentIndex() == 1 ? -steps : steps;
}

// The inverse of Read for the same fields.
void TSearchCriteriaBox::Show(const TDVASearchData& criteria)
{
    for (int i = 0; i < 4; ++i)
        m_type[i]->setChecked(criteria.type[i]);
    for (int i = 0; i < 5; ++i)
        m_result[i]->setChecked(criteria.result[i]);
    m_ecco->setText(EccoToText(criteria.ecco));
    // Straight from the record: a script may set both modes.
    const QSignalBlocker blockIgnore(m_ignoreOther), blockPiece(m_pieceOnly);
    // The blockers release at the end of this function, so later user toggles again enforce the
    // exclusion.
    m_ignoreOther->setChecked(criteria.ignoreother);
    m_pieceOnly->setChecked(criteria.pieceonly);
    m_onlyInit->setChecked(criteria.onlyinit);
    // Example: a stored 5 shows index 2, and -1 shows index 0.
    m_moveColor->setCurrentIndex(std::clamp(int(criteria.movecolor), 0, 2));
    m_content->setText(criteria.content);
    m_regExpr->setChecked(criteria.isregexpr);
    m_red->setText(criteria.red);
    m_black->setText(criteria.black);
    // Example: -1200 shows 999 with direction index 1.
    m_step->setValue(std::min(999, std::abs(criteria.step)));
    m_stepDirection->setCurrentIndex(criteria.step < 0 ? 1 : 0);
}

} // namespace dv
