// velquora-sim: plays the game headless from a scenario and prints the trace (see --help).

#include "app/run/FdStreamBuf.h"
#include "app/sim/SimProgram.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A closed pipe or a file-size limit then fails the write, which the runner reports with
    // its exit status, instead of killing the process without a word.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // A standard stream started closed is held open on /dev/null for reading, so that no file
    // the run opens lands on its number, and writes to it fail (and are reported) as they should.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && ::open("/dev/null", O_RDONLY) != fd) return velquora::ExitUsage;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Standard output through a buffer that keeps why a write failed (a full disk, a closed pipe).
    velquora::FdStreamBuf outBuffer(STDOUT_FILENO, false);
    std::ostream out(&outBuffer);
    return velquora::runSim(args, std::cin, out, std::cerr, ::isatty(STDIN_FILENO) == 1);
}
