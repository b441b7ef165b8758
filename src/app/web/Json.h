#pragma once
// The few JSON values the web shell writes for its page: strings and numbers.

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace velquora {

inline std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
                } else {
                    out += c;
                }
        }
    }
    return out + '"';
}

// Three decimals; null for a value that is not finite.
inline std::string jsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    return fmt::format("{:.3f}", value);
}

}  // namespace velquora
