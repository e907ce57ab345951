/*
 * Keeps the one installed window-text converter in a function-local static and runs it on a window
 * only when one has been set.
 */
#include "CatalogWindowTexts.h"

namespace dv {

namespace {

TWindowTextConverter& converter()
{
    static TWindowTextConverter installed;
    return installed;
}

} // namespace

void SetCatalogWindowTexts(TWindowTextConverter c) { converter() = std::move(c); }

void ConvertCatalogWindowTexts(QWidget& window)
{
    if (converter())
        converter()(window);
}

} // namespace dv
