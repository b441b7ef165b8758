#pragma once
// UTF-8 text through utfcpp: where one character ends.

#include <utf8/core.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace velquora {

// Bytes of the well-formed UTF-8 character that starts `text` (1 to 4), or 0 when none does
// (a stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut-off
// sequence). A well-formed character has no well-formed shorter prefix, so the first prefix
// that validates is the character.
inline std::size_t utf8CharacterLength(std::string_view text) {
    const std::size_t longest = std::min<std::size_t>(text.size(), 4);
    for (std::size_t length = 1; length <= longest; ++length)
        if (utf8::is_valid(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length))) return length;
    return 0;
}

}  // namespace velquora
