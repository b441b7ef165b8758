#pragma once
// The text velquora-sim prints about itself: its usage.

#include <string>

namespace velquora {

inline constexpr const char* SimProgramName = "velquora-sim";

// The text of --help.
std::string simUsage();

}  // namespace velquora
