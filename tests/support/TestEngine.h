#pragma once
// Engines for tests: an in-memory store, 60 frames per second, and a scene built in place.

#include "platform/Engine.h"

#include <memory>
#include <string>
#include <vector>

namespace velquora::testing {

// An engine whose scene "Test" is built by `build` and loaded before the first frame.
inline std::unique_ptr<Engine> launchScene(SceneBuild build, EngineConfig config = {}) {
    auto engine = std::make_unique<Engine>(std::move(config));
    engine->catalog().add("Test", std::move(build));
    engine->launch("Test");
    return engine;
}

// Collects what scripts report, in order.
struct EventLog {
    std::vector<std::string> entries;
    void add(std::string entry) { entries.push_back(std::move(entry)); }
};

}  // namespace velquora::testing
