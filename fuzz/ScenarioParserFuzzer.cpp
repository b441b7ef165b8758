// The scenario parser on any bytes: it parses them or throws ScenarioSyntaxError naming a line,
// never anything else.

#include "app/sim/Scenario.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    try {
        const velquora::Scenario scenario = velquora::parseScenario(in, "fuzz.txt");
        for (const velquora::ScenarioCommand& command : scenario.commands)
            if (command.line < 1 || command.source.empty()) std::abort();
    } catch (const velquora::ScenarioSyntaxError& error) {
        if (error.line() < 1 || std::string(error.what()).rfind("fuzz.txt:", 0) != 0) std::abort();
    }
    return 0;
}
