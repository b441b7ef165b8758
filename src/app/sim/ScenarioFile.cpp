/*
 * Turns a path, or the stream given in its place, into a parsed scenario, and reports a failed
 * open, stat or read as a ScenarioFileError.
 */
#include "app/sim/ScenarioFile.h"

#include "app/run/FdStreamBuf.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <istream>

namespace velquora {

namespace {

std::string cannotRead(const std::string& path, const std::string& reason) {
    return "cannot read the scenario " + quoteScenarioText(path) + ": " + reason;
}

}  // namespace

Scenario readScenario(const std::optional<std::string>& path, std::istream& in) {
    if (!path || *path == "-") return parseScenario(in, "<stdin>");
    // Without O_NONBLOCK, opening a pipe that has no writer would wait for one.
    const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw ScenarioFileError(cannotRead(*path, std::strerror(errno)));
    FdStreamBuf buffer(fd, true);
    struct stat status = {};
    if (::fstat(fd, &status) != 0) throw ScenarioFileError(cannotRead(*path, std::strerror(errno)));
    if (S_ISDIR(status.st_mode)) throw ScenarioFileError(cannotRead(*path, "it is a directory"));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::istream file(&buffer);
    Scenario scenario = parseScenario(file, *path);
    // To the parser a failed read can look like the end of the input, so the buffer is asked
    // before the scenario counts as whole.
    if (buffer.error() != 0) throw ScenarioFileError(cannotRead(*path, std::strerror(buffer.error())));
    return scenario;
}

}  // namespace velquora
