#pragma once
// velquora-sim as a process: its arguments, the files it reads and writes, its messages and
// its exit status, around a run of the scenario runner.

#include <iosfwd>
#include <string>
#include <vector>

namespace velquora {

// Exit statuses of velquora-sim.
enum ExitStatus : int {
    ExitPassed = 0,  // the scenario ran to its end with every expectation met
    ExitFailed = 1,  // an expectation failed, or a click, stick or raise found nothing to act on
    ExitUsage = 2,   // a usage error, an unparsable line, or a store or trace file that cannot be used
};

// The whole program: the trace goes to `out` unless --trace names a file, messages to `err`,
// and the scenario comes from `in` when no file is named (`inIsTerminal`: a person types it, so
// say it is awaited). Returns the exit status.
int runSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           bool inIsTerminal = false);

}  // namespace velquora
