/*
 * Builds the three importers in fixed order, their vector index being their number, and hands the
 * text filter setting to each text importer it finds by dynamic_cast.
 */
#include "ImportManage.h"

#include "XQDongPingImport.h"
#include "XQJavaImport.h"
#include "XQTextImport.h"

namespace dv {

TImportManage::TImportManage(TLanguage language)
{
    m_importers.push_back(std::make_unique<TXQJavaImport>(language));
    m_importers.push_back(std::make_unique<TXQTextImport>(language));
    m_importers.push_back(std::make_unique<TXQDongPingImport>(language));
}

TImportManage::~TImportManage() = default;

TXQImport* TImportManage::Importer(int number) const
{
    return number >= 0 && number < Count() ? m_importers[size_t(number)].get() : nullptr;
}

void TImportManage::SetTextImportFilter(const QString& filter)
{
    // Importers of other types are skipped.
    for (const auto& importer : m_importers)
        if (auto* text = dynamic_cast<TXQTextImport*>(importer.get()))
            text->Filter = filter;
}

} // namespace dv
