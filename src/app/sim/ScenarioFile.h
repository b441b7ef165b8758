#pragma once
// Reading a scenario from a file or a stream, for both executables.

#include "app/sim/Scenario.h"

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

namespace velquora {

// A scenario file that cannot be read; the message names it and the reason.
class ScenarioFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The scenario of the file at `path`, or of `in` when there is none or it is "-". Opening never
// waits: a named pipe is read from the writers it has when it is opened (with none it reads as
// empty). Throws ScenarioFileError and ScenarioSyntaxError.
Scenario readScenario(const std::optional<std::string>& path, std::istream& in);

}  // namespace velquora
