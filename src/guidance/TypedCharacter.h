#pragma once
// The typewriter reveals type whole characters: a UTF-8 character with all its bytes, so that no
// reveal ever shows half a character. A byte that starts no character is revealed alone.

#include "platform/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace velquora {

// Bytes of the character that starts at `at`.
inline std::size_t characterLength(const std::string& text, std::size_t at) {
    return std::max<std::size_t>(1, utf8CharacterLength(std::string_view(text).substr(at)));
}

}  // namespace velquora
