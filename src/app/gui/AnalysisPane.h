#pragma once

#include "core/Piece.h"
#include "engines/EngineAnalysis.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace dv {

// The analysis pane of the record page: start and stop of the analysis, the
// number of lines, and for each line its depth, score (Red's, in pawns),
// speed and variation; "加为变着" hands the chosen line's moves on. It shows
// what the analysis holds and never waits for the engine.
class TAnalysisPane : public QWidget {
    Q_OBJECT

public:
    TAnalysisPane(TEngineAnalysis& analysis, TLanguage language, QWidget* parent = nullptr);

    // Whether the record takes new moves now.
    void SetEditable(bool editable);
    void SetLineCount(int lines);

    // The speed as the pane shows it ("101 kN/s").
    static QString SpeedText(qint64 nps);

signals:
    void startRequested();
    void stopRequested();
    void lineCountChanged(int lines);
    // The moves of the chosen line (the best when none is chosen).
    void addLineRequested(const std::vector<TMove>& moves);

private:
    void refresh();
    void refreshButtons();
    QString text(const QString& simplified) const;

    TEngineAnalysis& m_analysis;
    TLanguage m_language;
    bool m_editable = true;
    QPushButton* m_startStop;
    QSpinBox* m_lines;
    QPushButton* m_add;
    QLabel* m_status;
    QTreeWidget* m_table;
};

} // namespace dv
