/*
 * Opens resources by normalised name through one replaceable source, which starts out as the
 * application's archive. A null name is answered before the source is asked.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"

#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourcePath.h"
#include "runtime/io/Class.h"

namespace {

// The resource archive of the install directory, reached through the class handle.
InputStreamRef openFromArchive(StringRef path) {
    return getClass()->getResourceAsStream(std::move(path));
}

ResourceStreamSource& currentSource() {
    static ResourceStreamSource source = openFromArchive;
    return source;
}

}  // namespace

InputStreamRef openGameResource(StringRef name) {
    StringRef path = normaliseResourcePath(std::move(name));
    if (!path) return nullptr;
    ResourceStreamSource& source = currentSource();
    // An empty function may be installed as the source; every resource then counts as missing
    // instead of the call throwing.
    return source ? source(std::move(path)) : nullptr;
}

ResourceStreamSource setResourceStreamSource(ResourceStreamSource source) {
    return std::exchange(currentSource(), std::move(source));
}
