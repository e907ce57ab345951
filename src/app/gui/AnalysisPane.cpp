/*
 * A widget that mirrors a TEngineAnalysis: it redraws its table, status line and buttons whenever
 * the analysis reports new lines or a new state. User actions become signals (start, stop, line
 * count, add line) rather than calls on the analysis. refresh updates the rows in place and ends
 * in refreshButtons, which SetEditable also calls. Both read the analysis afresh each time and
 * keep no copy of its lines.
 */
#include "AnalysisPane.h"

#include "app/InterfaceLanguage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dv {

TAnalysisPane::TAnalysisPane(TEngineAnalysis& analysis, TLanguage language, QWidget* parent)
    : QWidget(parent)
    , m_analysis(analysis)
    , m_language(language)
    , m_startStop(new QPushButton(this))
    , m_lines(new QSpinBox(this))
    , m_add(new QPushButton(this))
    , m_status(new QLabel(this))
    , m_table(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("paneAnalysis"));
    m_startStop->setObjectName(QStringLiteral("btnAnalyse"));
    m_lines->setObjectName(QStringLiteral("spinAnalysisLines"));
    m_add->setObjectName(QStringLiteral("btnAnalysisAddLine"));
    m_table->setObjectName(QStringLiteral("tvAnalysis"));
    m_status->setObjectName(QStringLiteral("lblAnalysisStatus"));

    // The spin box keeps the requested line count within 1 and TEngineAnalysis::MaxLines.
    m_lines->setRange(1, TEngineAnalysis::MaxLines);
    m_lines->setPrefix(text(QStringLiteral("线路: ")));
    m_add->setText(text(QStringLiteral("加为变着")));
    m_add->setToolTip(text(QStringLiteral("把选中的变例加入棋谱(可撤销)")));
    m_table->setColumnCount(4);
    m_table->setHeaderLabels({text(QStringLiteral("深度")), text(QStringLiteral("红方分数")),
                              text(QStringLiteral("速度")), text(QStringLiteral("主要变例"))});
    m_table->setRootIsDecorated(false);
    m_table->setAllColumnsShowFocus(true);
    m_table->setWordWrap(true);
    m_table->header()->setStretchLastSection(true);
    m_table->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_table->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_status->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_startStop);
    buttons->addWidget(m_lines);
    buttons->addWidget(m_add);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    layout->addWidget(m_table, 1);

    // One button both starts and stops, choosing by the analysis state at the moment of the click;
    // refreshButtons sets its caption to match.
    connect(m_startStop, &QPushButton::clicked, this, [this] {
        if (m_analysis.IsRunning())
            emit stopRequested();
        else
            emit startRequested();
    });
    connect(m_lines, &QSpinBox::valueChanged, this, &TAnalysisPane::lineCountChanged);
    connect(m_add, &QPushButton::clicked, this, [this] {
        const std::vector<TAnalysisLine>& lines = m_analysis.Lines();
        // Row i shows line i, so the row index is the line index; with no current row, or one past
        // the end after the lines shrank, the best line, index 0, is taken.
        int chosen = m_table->currentItem() ? m_table->indexOfTopLevelItem(m_table->currentItem()) : 0;
        if (chosen < 0 || chosen >= int(lines.size()))
            chosen = 0;
        // Nothing is emitted when there are no lines or the chosen line has no moves.
        if (!lines.empty() && !lines[std::size_t(chosen)].pv.empty())
            emit addLineRequested(lines[std::size_t(chosen)].pv);
    });
    // Both signals lead to a full refresh, so the start/stop caption follows state changes as well
    // as new lines.
    connect(&m_analysis, &TEngineAnalysis::linesChanged, this, &TAnalysisPane::refresh);
    connect(&m_analysis, &TEngineAnalysis::stateChanged, this, &TAnalysisPane::refresh);
    refresh();
}

void TAnalysisPane::SetEditable(bool editable)
{
    m_editable = editable;
    refreshButtons();
}

void TAnalysisPane::SetLineCount(int lines)
{
    m_lines->setValue(lines);
}

QString TAnalysisPane::SpeedText(qint64 nps)
{
    // Zero or negative speed shows as an empty cell. Below 10000 the raw count is shown; from
    // there on, whole thousands rounded down: 9999 gives "9999 N/s", 101500 gives "101 kN/s".
    if (nps <= 0)
        return QString();
    if (nps < 10000)
        return QStringLiteral("%1 N/s").arg(nps);
    return QStringLiteral("%1 kN/s").arg(nps / 1000);
}

void TAnalysisPane::refresh()
{
    const std::vector<TAnalysisLine>& lines = m_analysis.Lines();
    // Taken before surplus rows are deleted, so the selection can be restored by index afterwards.
    const int current = m_table->currentItem() ? m_table->indexOfTopLevelItem(m_table->currentItem()) : -1;
    // Rows are reused, so that the user's choice stays while lines update.
    while (m_table->topLevelItemCount() > int(lines.size()))
        delete m_table->takeTopLevelItem(m_table->topLevelItemCount() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QTreeWidgetItem* row = int(i) < m_table->topLevelItemCount() ? m_table->topLevelItem(int(i))
                                                                       : new QTreeWidgetItem(m_table);
        const TAnalysisLine& l = lines[i];
        // A depth of 0 shows as an empty cell rather than "0".
        row->setText(0, l.depth ? QString::number(l.depth) : QString());
        row->setText(1, AnalysisScoreText(l));
        row->setText(2, SpeedText(l.nps));
        row->setText(3, l.names.join(QLatin1Char(' ')));
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // If the selected row was among those removed, no row is selected again.
    if (current >= 0 && current < m_table->topLevelItemCount())
        m_table->setCurrentItem(m_table->topLevelItem(current));

    // An engine error is shown first; without one, a running analysis shows a waiting or working
    // message, and a stopped one hides the label.
    QString status = m_analysis.ErrorText();
    if (status.isEmpty() && m_analysis.IsRunning())
        status = lines.empty() ? QStringLiteral("等待引擎分析...") : QStringLiteral("分析中");
    m_status->setText(text(status));
    m_status->setVisible(!status.isEmpty());
    refreshButtons();
}

void TAnalysisPane::refreshButtons()
{
    m_startStop->setText(text(m_analysis.IsRunning() ? QStringLiteral("停止分析") : QStringLiteral("开始分析")));
    const std::vector<TAnalysisLine>& lines = m_analysis.Lines();
    // Adding needs an editable record and at least one line with moves; a line without moves alone
    // does not enable the button.
    const bool hasLine = std::any_of(lines.begin(), lines.end(), [](const TAnalysisLine& l) { return !l.pv.empty(); });
    m_add->setEnabled(m_editable && hasLine);
}

QString TAnalysisPane::text(const QString& simplified) const
{
    return ToInterfaceScript(m_language, simplified);
}

} // namespace dv
