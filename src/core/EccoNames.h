#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace dv {

// The ECCO codes with their opening and variation names, as the shipped
// table Datas/ecco-codes.tsv holds them (tab-separated UTF-8: code, opening,
// variation; one header row). Names are simplified Chinese.
class TEccoNames {
public:
    // False, with Error() naming the row, when a row does not read; the
    // table is then empty.
    bool Parse(const QString& text);
    QString Error() const { return m_error; }

    bool Contains(const QString& code) const { return m_names.contains(code); }
    QString Opening(const QString& code) const { return m_names.value(code).opening; }
    QString Variation(const QString& code) const { return m_names.value(code).variation; }
    // Every code, in the order of the table.
    QStringList Codes() const { return m_codes; }

private:
    struct TNames {
        QString opening;
        QString variation;
    };

    QHash<QString, TNames> m_names;
    QStringList m_codes;
    QString m_error;
};

} // namespace dv
