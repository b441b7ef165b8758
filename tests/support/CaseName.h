#pragma once
// Readable names for the cases of a parameterised test: the case's number and the first words
// of the text it is about, letters and digits only, so that a test list stays printable and
// short whatever bytes the case feeds in ("12_wait_2" for "wait 2\x01").

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace velquora::testing {

inline std::string caseName(std::size_t index, std::string_view text) {
    constexpr std::size_t MaxWordsLength = 24;
    std::string name = std::to_string(index);
    bool gap = true;  // between the number and the words, and between words
    for (const char c : text) {
        if (name.size() >= MaxWordsLength) break;
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
            if (gap) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

}  // namespace velquora::testing
