// The runner end to end: a fuzzed scenario, with the options of its "# args:" line, played
// against every authored scene with the store in memory, each run stopped after a few hundred
// frames so that a fuzzed "wait 864000" stays quick.

#include "app/sim/CommandLine.h"
#include "app/sim/ScenarioRunner.h"
#include "content/Catalog.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr long FrameCap = 300;

const std::vector<std::string>& sceneNames() {
    static const std::vector<std::string> names = [] {
        velquora::SceneCatalog catalog;
        velquora::registerScenes(catalog);
        return catalog.names();
    }();
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velquora;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Scenario scenario;
    SimOptions options;
    try {
        scenario = parseScenario(in, "fuzz.txt");
        options = withScenarioArgs(SimOptions{}, scenario.args);
    } catch (const ScenarioSyntaxError&) {
        return 0;
    } catch (const UsageError&) {
        return 0;
    }
    std::ostream discard(nullptr);  // what print writes
    for (const std::string& scene : sceneNames()) {
        RunOptions run = options.run;
        run.scene = scene;
        const std::unique_ptr<Engine> engine = createRunEngine(run);
        playScenario(*engine, run, scenario, discard, [&engine]() -> std::optional<std::string> {
            if (engine->frame() >= FrameCap) return "frame cap";
            return std::nullopt;
        });
    }
    return 0;
}
