#pragma once

#include "ThreadSearchData.h"

#include "core/Piece.h"

#include <QAbstractTableModel>

#include <functional>

namespace dv {

class TDVASearch;

// The search results as the result list shows them: the rows are the
// engine's results, produced when a view asks for one (a search may list
// hundreds of thousands). The row count is set by the page after each
// search and is 0 while a search runs, so the view never reads the engine
// while it works.
class TSearchResultModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColNumber, ColTitle, ColType, ColRed, ColBlack, ColResult, ColOpening, ColLibrary, ColumnCount };
    // "布局": the code and the opening's name, or empty for an unknown code.
    using TOpeningName = std::function<QString(const QString& code)>;

    TSearchResultModel(TDVASearch& search, TLanguage language, TScriptConverter toInterfaceScript,
                       TOpeningName openingName, QObject* parent = nullptr);

    // Reads the count from the engine (or 0) and shows the rows anew.
    void Refresh(bool engineIdle = true);
    int Count() const { return m_count; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TDVASearch& m_search;
    TLanguage m_language;
    TScriptConverter m_toScript;
    TOpeningName m_openingName;
    int m_count = 0;
};

// The criteria's opening code of the edit's text: any opening unless the
// text has exactly three characters.
std::int32_t SearchEccoCode(const QString& text);

} // namespace dv
