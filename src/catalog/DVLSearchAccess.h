#pragma once

#include "SearchLibraryAccess.h"

namespace dv {

// The search's access to library files, through TDVL opened read-only.
class TDVLSearchAccess : public TSearchLibraryAccess {
public:
    std::unique_ptr<TSearchLibraryReader> Open(const QString& path) override;
    QUuid ReadGuid(const QString& path) override;
};

} // namespace dv
