/*
 * Runs a SoundPlayer while the process's standard error goes to a temporary file, so that reports
 * printed by the audio libraries are told apart from the player's own warnings, which go to the
 * stream it is given.
 */
#include "app/window/SoundPlayer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace velquora {
namespace {

// Everything written to the process's standard error while `run` runs, the audio libraries'
// own reports included.
template <class Run>
std::string standardErrorOf(Run run) {
    // Text buffered earlier is written out first, or it would land in the captured file.
    std::fflush(stderr);
    char path[] = "/tmp/velquora-stderr-XXXXXX";
    const int file = mkstemp(path);
    const int saved = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    run();
    // What is still buffered belongs to the run, so it is flushed before the descriptor is put
    // back.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    std::ifstream in(path);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    std::remove(path);
    return text;
}

TEST(SoundPlayer, WithoutASoundDeviceSaysInOneLineThatSoundIsOff) {
    std::ostringstream warnings;
    bool available = false;
    const std::string libraries = standardErrorOf([&] {
        SoundPlayer player(warnings);
        available = player.available();
        player.playOneShot("click", 1);  // silent, and harmless
    });
    // With a device present the warning path was not taken, so there is nothing to judge.
    if (available) GTEST_SKIP() << "this machine has a sound device";
    const std::string said = warnings.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("sound is off"), std::string::npos);
    EXPECT_EQ(libraries, "") << "the audio libraries' own reports are kept quiet";
}

}  // namespace
}  // namespace velquora
