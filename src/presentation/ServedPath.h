#pragma once

#include <QString>

namespace dv {

// The name a page server request asks for, or why it is refused.
struct TServedName {
    bool refused = true;
    QString name; // decoded, "/" separated, relative
};

// The path of a request as sent (percent-encoded), with the run's token as
// its first part: "/<token>/<name>". Refused: another or no token, encoded
// separators or NUL ("%2f", "%5c", "%00"), a backslash, a drive or scheme
// form (":"), an absolute name, empty, "." or ".." parts.
TServedName ServedName(const QString& encodedPath, const QString& token);

// The file `name` inside `folder` after both are canonicalised (links
// resolved), or empty when it does not exist, is not a regular file or lies
// outside the folder.
QString FileInsideFolder(const QString& folder, const QString& name);

} // namespace dv
