#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace dv {

// Visits the files below a folder: those of the folder itself first, mask
// after mask and each mask's files by name (masks without regard to case),
// then every subfolder by name in the same way, depth first. Links to
// folders are not followed: they could lead back up the tree. `folder` is
// given to the visit ending in "/".
void VisitFilesBelow(const QString& folder, const QStringList& masks,
                     const std::function<void(const QString& folder, const QString& name)>& visit);

// The full paths of those files, in that order.
QStringList FilesBelow(const QString& folder, const QStringList& masks);

} // namespace dv
