#include "levelplay/CountdownText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velquora {

std::string countdownText(double seconds) {
    // Rounding the whole time first keeps the seconds field within 0..59. nearbyint rounds
    // halves to even in the default rounding mode; the clamp keeps the conversion defined.
    const double rounded = std::nearbyint(seconds);
    const long total = std::isnan(rounded) ? 0L : static_cast<long>(std::clamp(rounded, 0.0, 1e9));
    // Written by hand rather than formatted: the heads-up display writes it every frame.
    char text[24] = {'0'};
    char* end = std::to_chars(text + 1, text + sizeof text - 3, total / 60).ptr;  // room for ":ss"
    const long secondsField = total % 60;
    *end++ = ':';
    *end++ = static_cast<char>('0' + secondsField / 10);
    *end++ = static_cast<char>('0' + secondsField % 10);
    return std::string(text, end);
}

}  // namespace velquora
