#pragma once

#include "core/Piece.h"

#include <QString>

namespace dv {

// The menu caption and hint of an importer or exporter, in simplified and
// traditional form.
struct TImportExportNames {
    const char16_t* name[2];
    const char16_t* hint[2];
};

// The form of the interface language: traditional for the traditional
// interface, simplified for any other.
QString NameInLanguage(const TImportExportNames& names, TLanguage language);
QString HintInLanguage(const TImportExportNames& names, TLanguage language);

} // namespace dv
