#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"

#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourcePath.h"

namespace {

// The resource archive of the install directory, reached through the class handle.
// TODO(resource archive): answer Class::getResourceAsStream(path) once the runtime's class handle
// and archive lookup are in place; until then no resource is found.
InputStreamRef openFromArchive(StringRef /*path*/) {
    return nullptr;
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
    return source ? source(std::move(path)) : nullptr;
}

ResourceStreamSource setResourceStreamSource(ResourceStreamSource source) {
    return std::exchange(currentSource(), std::move(source));
}
