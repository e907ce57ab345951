#pragma once

#include "catalog/BranchList.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <vector>

class QPushButton;
class QTableView;

namespace dv {

class TBoardBox;
class TDVASearch;

// The continuation rows as a table; rows with the highest win rate are
// highlighted.
class TBranchListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr QRgb BestRowColour = 0xFFFFE6EE; // RGB(255, 230, 238)

    TBranchListModel(TScriptConverter toInterfaceScript, QObject* parent = nullptr);
    void SetRows(std::vector<TBranchRow> rows);
    const std::vector<TBranchRow>& Rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TScriptConverter m_toScript;
    std::vector<TBranchRow> m_rows;
};

// The "变着列表" page: the continuations played from the searched position,
// a small board showing the position (after the selected move), and
// "搜索选中的变着盘面", which asks for a search of the positions after the
// selected moves.
class TSearchBranchPage : public QWidget {
    Q_OBJECT

public:
    TSearchBranchPage(TLanguage language, TScriptConverter toInterfaceScript, QWidget* parent = nullptr);

    // Reads the engine's continuations and searched position (the engine
    // must be idle); an empty list shows no rows and an empty board.
    void Fill(const TDVASearch& search);
    void Clear();

    QTableView& List() const { return *m_list; }
    TBranchListModel& Model() const { return *m_model; }
    TBoardBox& Board() const { return *m_board; }
    QPushButton& SearchButton() const { return *m_button; }
    // The positions after the selected continuation moves, top to bottom,
    // at most `limit` (the summary row never counts).
    std::vector<TBoard> SelectedPositions(int limit) const;

signals:
    // "搜索选中的变着盘面" with these positions (one or more).
    void searchPositions(const std::vector<TBoard>& positions);

private:
    void selectionChanged();
    void pressButton();

    TLanguage m_language;
    TScriptConverter m_toScript;
    TBoard m_searched = EmptyBoard;
    TBranchListModel* m_model;
    QTableView* m_list;
    TBoardBox* m_board;
    QPushButton* m_button;
};

} // namespace dv
