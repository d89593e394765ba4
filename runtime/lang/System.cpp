#include "runtime/lang/System.h"

namespace System {

StringRef getProperty(StringRef /*key*/) {
    return StringRef();
}

}  // namespace System
