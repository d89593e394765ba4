// The class handle through which the game opens its resources and plain files. Every handle
// behaves the same; none is tied to the class of the object that handed it out.
#pragma once

#include <cstdint>

#include "runtime/io/InputStream.h"
#include "runtime/lang/String.h"

class Class : public Object {
public:
    // A null name: classes carry no names here.
    virtual StringRef getName();
    // The same as getResourceAsStream on a String made from the zero-terminated literal.
    virtual InputStreamRef getResourceAsStreamLiteral(const char16_t* name);
    // Opens name as a plain file of the install directory (resource flag 0) or as an entry of the
    // resource archive (resource flag 1); null when nothing was found.
    virtual InputStreamRef openResource(StringRef name, int32_t resourceFlag);
    // openResource(name, 1).
    virtual InputStreamRef getResourceAsStream(StringRef name);
};

// A new class handle (what Object::getClass hands out; the receiver does not matter).
Ref<Class> getClass();
