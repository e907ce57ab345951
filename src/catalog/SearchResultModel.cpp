/*
 * Presents the engine's results as a Qt table: Refresh fixes the row count, and data fetches one
 * result from the engine for each cell asked for. Names go through the optional script converter
 * and opening-name lookup, and the fixed header captions go through the same converter.
 */
#include "SearchResultModel.h"

#include "DVASearch.h"

#include "core/Ecco.h"
#include "core/HeaderNames.h"

namespace dv {

std::int32_t SearchEccoCode(const QString& text) { return text.size() == 3 ? TextToEcco(text) : 0; }

TSearchResultModel::TSearchResultModel(TDVASearch& search, TLanguage language, TScriptConverter toInterfaceScript,
                                       TOpeningName openingName, QObject* parent)
    : QAbstractTableModel(parent)
    , m_search(search)
    , m_language(language)
    , m_toScript(std::move(toInterfaceScript))
    , m_openingName(std::move(openingName))
{
}

void TSearchResultModel::Refresh(bool engineIdle)
{
    // A reset rather than row inserts, since a new search can replace every result and views must
    // drop all their indexes.
    beginResetModel();
    m_count = engineIdle ? m_search.GetResultCount() : 0;
    endResetModel();
}

int TSearchResultModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_count; }

int TSearchResultModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TSearchResultModel::data(const QModelIndex& index, int role) const
{
    // Rows at or past m_count give no value, so the engine is not asked for them.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_count)
        return {};
    // Each cell reads the whole result anew; nothing is cached between calls.
    TDVASearchResult r;
    m_search.GetResult(index.row(), r);
    const auto shown = [this](const QString& text) { return m_toScript ? m_toScript(text) : text; };
    switch (index.column()) {
    // Row 0 shows as "1.", row 41 as "42.".
    case ColNumber: return QString::number(index.row() + 1) + QLatin1Char('.');
    case ColTitle: return shown(r.title);
    case ColType: return RecordTypeName(r.recordtype, m_language);
    case ColRed: return shown(r.red);
    case ColBlack: return shown(r.black);
    case ColResult: return RecordResultName(r.result, m_language);
    case ColOpening: {
        // An ecco of 0 gives an empty cell rather than a code.
        if (r.ecco == 0)
            return QString();
        const QString code = EccoToText(r.ecco);
        const QString name = m_openingName ? m_openingName(code) : QString();
        // Without a lookup, or with an empty name, only the code is shown; otherwise the code, a
        // space and the name.
        return shown(name.isEmpty() ? code : code + QLatin1Char(' ') + name);
    }
    case ColLibrary: return r.library;
    default: return {};
    }
}

QVariant TSearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Indexed by Column, so the captions follow the enum's order.
    static const char16_t* const captions[ColumnCount] = {u"序号", u"棋谱标题", u"类型", u"红方",
                                                          u"黑方", u"结果", u"布局", u"棋库文件"};
    if (section < 0 || section >= ColumnCount)
        return {};
    const QString caption = QString::fromUtf16(captions[section]);
    return m_toScript ? m_toScript(caption) : caption;
}

} // namespace dv
