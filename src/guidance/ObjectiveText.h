#pragma once
// The objective of each level, as the instruction card and the info card show it.

#include <optional>
#include <string_view>

namespace velquora {

// The objective text of level `level` (1 to 10); none for any other number.
std::optional<std::string_view> objectiveText(int level);

}  // namespace velquora
