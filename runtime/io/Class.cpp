/*
 * Opens named streams: a literal is first wrapped in a String, and both resource calls end in
 * openResource, which builds a FilePath and returns the stream that it opens.
 */
#include "runtime/io/Class.h"

#include <utility>

#include "runtime/io/FilePath.h"

StringRef Class::getName() {
    return nullptr;
}

InputStreamRef Class::getResourceAsStreamLiteral(const char16_t* name) {
    return getResourceAsStream(makeRef<String>(name));
}

InputStreamRef Class::openResource(StringRef name, int32_t resourceFlag) {
    return makeRef<FilePath>(std::move(name), resourceFlag)->openInputStream();
}

InputStreamRef Class::getResourceAsStream(StringRef name) {
    return openResource(std::move(name), FilePath::kResource);
}

Ref<Class> getClass() {
    return makeRef<Class>();
}
