#include "cpp/defaultpkg/AppNorvikVesk/flow/LockedText.h"

#include <string>

StringRef maskLockedText(StringRef text) {
    if (!text) return nullptr;
    std::u16string masked(text->view());
    for (char16_t& c : masked)
        if (c != u' ') c = u'?';
    return String::fromUtf16(masked);
}
