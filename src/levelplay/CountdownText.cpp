#include "levelplay/CountdownText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velquora {

std::string countdownText(double seconds) {
    // Rounding the whole time first keeps the seconds field within 0..59. nearbyint rounds
    // halves to even in the default rounding mode; the clamp keeps the conversion defined.
    const double rounded = std::nearbyint(seconds);
    const long total = std::isnan(rounded) ? 0L : static_cast<long>(std::clamp(rounded, 0.0, 1e9));
    char text[32];
    std::snprintf(text, sizeof text, "0%ld:%02ld", total / 60, total % 60);
    return text;
}

}  // namespace velquora
