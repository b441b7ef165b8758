#include "levelplay/CountdownText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace velquora {

std::string countdownText(double seconds) {
    // Rounding the whole time first keeps the seconds field within 0..59. nearbyint rounds
    // halves to even in the default rounding mode; the clamp keeps the conversion defined.
    const double rounded = std::nearbyint(seconds);
    const long total = std::isnan(rounded) ? 0L : static_cast<long>(std::clamp(rounded, 0.0, 1e9));
    return fmt::format("0{}:{:02}", total / 60, total % 60);
}

}  // namespace velquora
