#pragma once

#include "core/Piece.h"

#include <QStringList>

#include <functional>

namespace dv {

// The batch converter of older libraries: each library becomes a folder of
// numbered record files below `folder`. `beforeEach` hears the 1-based
// number of the library about to be converted and the count. Answers the
// libraries that did not convert completely.
QStringList ConvertOldLibrariesToFolders(const QStringList& libraries, const QString& folder, TLanguage language,
                                         const std::function<void(int number, int count)>& beforeEach);

// What the converter reports when some libraries did not convert
// completely; the message when all did.
QString LegacyBatchFailureReport(const QStringList& failed, TLanguage language);
QString LegacyBatchSuccessText(TLanguage language);

} // namespace dv
