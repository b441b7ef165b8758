/*
 * Builds pieces of message text: a value escaped inside quotes, or a list cut off at a limit.
 */
#include "app/run/MessageText.h"

#include "platform/Utf8.h"

#include <fmt/format.h>

namespace velquora {

std::string quoteScenarioText(std::string_view text) {
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default: {
                // A well-formed character is copied whole, and the continue skips the single-byte
                // step below because i has already moved past it. A byte that is refused is
                // escaped alone, so reading resumes at the very next byte: 0x01 then 'a' gives
                // \x01a.
                const std::size_t length = utf8CharacterLength(text.substr(i));
                if (length == 0 || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    quoted += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
                } else {
                    quoted.append(text.substr(i, length));
                    i += length;
                    continue;
                }
            }
        }
        ++i;
    }
    return quoted + '"';
}

std::string commaList(const std::vector<std::string>& items, std::size_t limit) {
    std::string joined;
    for (std::size_t i = 0; i < items.size() && i < limit; ++i) {
        if (i > 0) joined += ", ";
        joined += items[i];
    }
    // With 14 items and a limit of 12, twelve are joined and ", and 2 more" follows.
    if (items.size() > limit) joined += ", and " + std::to_string(items.size() - limit) + " more";
    return joined;
}

}  // namespace velquora
