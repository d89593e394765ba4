/*
 * Strips at most one leading slash before adding one, so normalising twice changes nothing.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourcePath.h"

#include "runtime/lang/Concat.h"

StringRef normaliseResourcePath(StringRef name) {
    if (!name) return nullptr;
    StringRef bare = name->length() > 0 && name->charAt(0) == u'/' ? name->substring(1) : name;
    return concatSlashString(bare);
}
