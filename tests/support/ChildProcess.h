#pragma once
// Running a built executable as a process in tests: what it wrote to a pipe, and how it ended.

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace velquora::testing {

// Reads `fd` to its end (every writer gone), then closes it.
inline std::string readToEnd(int fd) {
    std::string text;
    char chunk[4096];
    for (ssize_t count; (count = ::read(fd, chunk, sizeof chunk)) != 0;)
        if (count > 0)
            text.append(chunk, static_cast<std::size_t>(count));
        else if (errno != EINTR)
            break;
    ::close(fd);
    return text;
}

struct ProcessEnd {
    bool exited = false;
    int status = -1;  // the exit status, or the signal that ended it
};

// Waits for `child` to end.
inline ProcessEnd waitForEnd(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    const bool exited = WIFEXITED(status);
    return {exited, exited ? WEXITSTATUS(status) : WTERMSIG(status)};
}

// In a forked child before it runs the program: caps the size of the files it writes (none with
// RLIM_INFINITY), drops root's right to read and write any file when asked, and has it ended by
// SIGALRM after `seconds`, so that a hang fails the test naming it.
inline void limitChild(rlim_t fileSizeLimit, bool withoutFileOverride, unsigned seconds) {
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (fileSizeLimit != RLIM_INFINITY) ::setrlimit(RLIMIT_FSIZE, &limit);
    if (withoutFileOverride) {
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }
    ::alarm(seconds);
}

// In a forked child: runs `args`, the program's path first; exits 127 when it cannot.
[[noreturn]] inline void execChild(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

}  // namespace velquora::testing
