// velquora: the game in a window (see --help).

#include "app/window/WindowProgram.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A closed pipe or a file-size limit then fails the write, which is reported with the exit
    // status, instead of killing the process without a word.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velquora::runWindow(args, std::cout, std::cerr);
}
