#pragma once

#include <QString>

namespace dv {
class TLuaControl;
}

namespace dv::tool {

// dvtool script --batch KIND SCRIPT LIBRARY: a judgement ("judge"), filter
// or compare script over every record of a library, as the library page
// runs it. Prints a line per selected, rewritten or sorted record (row,
// GUID, title, tab-separated) and a summary on stderr.
int RunBatchScript(TLuaControl& host, const QString& kind, const QString& script, const QString& library);

} // namespace dv::tool
