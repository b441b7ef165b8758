#pragma once
// The texts velquora-sim prints about itself: its usage, its version, the scenes it knows.

#include <string>

namespace velquora {

class SceneCatalog;

inline constexpr const char* SimProgramName = "velquora-sim";

// The text of --help.
std::string simUsage();
// The line of --version: "velquora-sim 0.1.0".
std::string simVersion();
// The names of the scenes in `catalog`, as the help and messages list them.
std::string sceneList(const SceneCatalog& catalog);

}  // namespace velquora
