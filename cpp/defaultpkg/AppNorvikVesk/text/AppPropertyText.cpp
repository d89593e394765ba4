/*
 * Reads an application property and decodes its Unicode escapes; an absent property passes through
 * as null, and an unset marker falls back to a backslash followed by u.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/AppPropertyText.h"

#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/TextEscapes.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"

StringRef getAppPropertyUnescaped(MIDlet& application, StringRef key) {
    StringRef value = application.getAppProperty(std::move(key));
    if (!value) return nullptr;
    StringRef marker = LocalizedWords::statics().unicodeEscapeMarker;
    if (!marker) marker = String::fromUtf16(u"\\u");
    return TextEscapes::decodeUnicodeEscapes(value, marker);
}
