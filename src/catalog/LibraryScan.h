#pragma once

#include <QStringList>

namespace dv {

// Every library file (".dvl" in any letter case) below `root`, its subfolders
// included, sorted without regard to case. Linked folders are followed, each
// real folder once, so a link cycle ends the descent instead of looping.
QStringList FindLibraryFiles(const QString& root);

} // namespace dv
