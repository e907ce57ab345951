#pragma once

#include <QString>

namespace dv {

// The library folder an earlier version of the program left in the user's
// settings (its "LibraryPath" under the program's own key: the registry on
// Windows, the user's configuration folder elsewhere), read and never
// written; with a trailing separator, empty when there is none or it is no
// folder.
QString EarlierLibraryFolder();

} // namespace dv
