// Copies of zero-terminated wide text.
#include "platform/PlatformInternals.h"

namespace platform {

std::u16string copyWideText(LPCWSTR text) {
    if (text == nullptr) return {};
    return std::u16string(text);
}

}  // namespace platform
