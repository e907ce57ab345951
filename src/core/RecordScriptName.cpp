/*
 * Rejects empty names, the dot entries, and any name containing a slash, backslash or colon.
 */
#include "RecordScriptName.h"

namespace dv {

bool IsBareScriptName(QStringView name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
           && !name.contains(u':');
}

} // namespace dv
