// UTF-8 source text turned into the UTF-16 units the game stores.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Utf8Text {

// The UTF-16 units of well-formed UTF-8 (characters above U+FFFF as surrogate pairs); nothing for
// malformed input: bad or missing continuation bytes, overlong forms, surrogates, values above
// U+10FFFF.
std::optional<std::u16string> toUtf16(std::string_view text);

}  // namespace Utf8Text
