#pragma once
// The typewriter reveals type whole characters: a UTF-8 lead byte with its continuation bytes,
// so that no reveal ever shows half a character.

#include <cstddef>
#include <string>

namespace velquora {

// Bytes of the character that starts at `at`.
inline std::size_t characterLength(const std::string& text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

}  // namespace velquora
