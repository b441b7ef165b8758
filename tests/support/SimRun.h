#pragma once
// A run of the headless runner's program in the test process: its arguments and standard input
// in, its exit status and both output streams out.

#include "app/sim/SimProgram.h"

#include <sstream>
#include <string>
#include <vector>

namespace velquora::testing {

struct SimResult {
    int status = -1;
    std::string out, err;  // standard output (the trace) and standard error
};

inline SimResult sim(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    SimResult result;
    result.status = runSim(args, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace velquora::testing
