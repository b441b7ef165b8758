#include "app/sim/SimProgram.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/SimRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velquora {
namespace {

namespace fs = std::filesystem;

using testing::sim;
using testing::SimResult;

// A store file of its own for each test, and for each test process: the suites of two build
// trees may run at the same time.
fs::path freshStorePath() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("velquora-autoplay-") + test->test_suite_name() + "-" + test->name() + "-" +
                       std::to_string(::getpid()) + ".db";
    for (char& c : name)
        if (c == '/') c = '-';
    const fs::path path = fs::path(::testing::TempDir()) / name;
    fs::remove(path);
    return path;
}

const std::vector<int> AllLevels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

std::string progressLine(int level) { return "level " + std::to_string(level) + "  won  in "; }

struct PlayCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<int> levelsWon;
    std::map<std::string, int> storeAfter;
};

void PrintTo(const PlayCase& play, std::ostream* out) { *out << play.name; }

class AutoplayWins : public ::testing::TestWithParam<PlayCase> {};

// The bot plays from the main menu through the level select (and the shop when it is to select
// an avatar), wins each level of its range, presses Next and leaves the progress in the store.
TEST_P(AutoplayWins, TheLevelsOfItsRangeThroughTheFrontEnd) {
    const fs::path store = freshStorePath();
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--prefs", store.string()});
    const SimResult result = sim(args);
    ASSERT_EQ(result.status, ExitPassed) << result.err;
    for (const int level : GetParam().levelsWon)
        EXPECT_NE(result.err.find(progressLine(level)), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(std::to_string(GetParam().levelsWon.size()) +
                              (GetParam().levelsWon.size() == 1 ? " level won" : " levels won")),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.out.find(" analytics \"Level Failed"), std::string::npos);
    SqlitePreferenceStore stored(store.string());
    for (const auto& [key, value] : GetParam().storeAfter) EXPECT_EQ(stored.getInt(key), value) << key;
    fs::remove(store);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PlayableLevels, AutoplayWins,
    ::testing::Values(
        PlayCase{"FreshStoreAllTenLevels", {"--autoplay"}, AllLevels,
                 {{"Quest", 9}, {"SavedQuest", 9}, {"TotalScore", 5000}, {"car1", 1}, {"car2", 1},
                  {"PrivacyPolicy", 1}, {"OnBoardMM", 1}, {"OnBoardCr", 1}}},
        PlayCase{"LevelSevenOnceSixIsOpen", {"--pref", "SavedQuest=6", "--autoplay-levels", "7-7"}, {7},
                 {{"Quest", 7}, {"SavedQuest", 7}, {"TotalScore", 500}}},
        PlayCase{"LevelTenOnceItIsOpen", {"--pref", "SavedQuest=9", "--autoplay-levels", "10-10"}, {10},
                 {{"Quest", 9}, {"SavedQuest", 9}, {"TotalScore", 500}}},
        PlayCase{"AvatarTwoSelectedInTheShopAllTenLevels", {"--pref", "car2=1", "--autoplay-avatar", "2"},
                 AllLevels, {{"SavedQuest", 9}, {"TotalScore", 5000}, {"car1", 1}, {"car2", 1}}},
        PlayCase{"AvatarTwoInLevelSeven",
                 {"--pref", "car2=1", "--pref", "SavedQuest=6", "--autoplay-avatar", "2", "--autoplay-levels", "7-7"},
                 {7}, {{"SavedQuest", 7}, {"TotalScore", 500}}},
        PlayCase{"AvatarTwoInLevelTen",
                 {"--pref", "car2=1", "--pref", "SavedQuest=9", "--autoplay-avatar", "2", "--autoplay-levels",
                  "10-10"},
                 {10}, {{"SavedQuest", 9}, {"TotalScore", 500}}},
        PlayCase{"AvatarOneBoughtInTheShop",
                 {"--pref", "TotalScore=1500", "--autoplay-avatar", "1", "--autoplay-levels", "1-1"}, {1},
                 {{"car1", 1}, {"TotalScore", 500}, {"SavedQuest", 1}}}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });
// clang-format on

// A second program run on the first one's store meets no privacy notice and no first-run
// overlays, goes on from the level the first one opened and wins the rest of the game.
TEST(Autoplay, ContinuesAFirstRunsStoreToTheLastLevel) {
    const fs::path store = freshStorePath();
    const SimResult first = sim({"--autoplay-levels", "1-4", "--prefs", store.string()});
    ASSERT_EQ(first.status, ExitPassed) << first.err;
    const SimResult second = sim({"--autoplay-levels", "5-10", "--prefs", store.string()});
    ASSERT_EQ(second.status, ExitPassed) << second.err;
    for (int level = 5; level <= 10; ++level)
        EXPECT_NE(second.err.find(progressLine(level)), std::string::npos) << second.err;
    for (const char* firstRunOnly : {"pref-set PrivacyPolicy", "pref-set OnBoardMM", "pref-set OnBoardCr"}) {
        EXPECT_NE(first.out.find(firstRunOnly), std::string::npos) << firstRunOnly;
        EXPECT_EQ(second.out.find(firstRunOnly), std::string::npos) << firstRunOnly;
    }
    SqlitePreferenceStore stored(store.string());
    for (const auto& [key, value] :
         std::map<std::string, int>{{"SavedQuest", 9}, {"TotalScore", 5000}, {"car1", 1}, {"car2", 1}})
        EXPECT_EQ(stored.getInt(key), value) << key;
    fs::remove(store);
}

TEST(Autoplay, TheSameRunTwiceWritesTheSameTrace) {
    const std::vector<std::string> args{"--pref", "SavedQuest=9", "--autoplay-levels", "10-10"};
    const SimResult first = sim(args);
    ASSERT_EQ(first.status, ExitPassed) << first.err;
    EXPECT_EQ(first.out, sim(args).out);
}

// A level it cannot reach ends the run with exit 1 and a message naming where the bot was and
// what it saw.
TEST(Autoplay, ALockedLevelEndsTheRunNamingTheTaskAndWhatItSaw) {
    const SimResult result = sim({"--autoplay-levels", "5-6"});
    EXPECT_EQ(result.status, ExitFailed);
    EXPECT_NE(result.err.find("velquora-sim: autoplay: the level select, choosing level 5: its button shows the "
                              "lock (frame "),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("saw buttons: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(" setLevel4"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("0 levels won"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace velquora
