/*
 * Runs the simulator's command line inside the test process and compares exit status, standard
 * output and standard error with exact expectations. Most tests go through sim(), which takes the
 * arguments and the text of standard input and returns all three results; the terminal notice
 * calls runSim directly. Tests that need real files use the SimFiles fixture, whose folder belongs
 * to one test, so a store written by one run can be reopened by the next run of that test. The
 * traces pin frame numbers and times, so a change to the frame clock or to the trace format shows
 * up here as changed text.
 */
#include "app/sim/SimProgram.h"
#include "platform/Trace.h"
#include "support/SimRun.h"
#include "support/TempFolder.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace velquora {
namespace {

namespace fs = std::filesystem;

using testing::sim;
using testing::SimResult;

// A fresh directory for the files of one test.
class SimFiles : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. The path comes back as a string, ready to be passed as an
    // argument.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // A file that cannot be opened reads as an empty string, so a missing trace fails the search
    // for its line and does not throw.
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Must stay above dir, which is initialised from it: members are initialised in declaration
    // order.
    const testing::TempFolder folder{"velquora-sim"};
    const fs::path dir = folder.path();
};

// One refused command line and the complaint it must cause. Rows give just as much of the message
// as tells the mistake apart from others.
struct UsageCase {
    std::vector<std::string> args;
    const char* message;  // a part of the message
};

// Prints the arguments as they would be typed, with a blank before all but the first. The first is
// recognised by its address and not its value, so a repeated argument still gets its blank. An
// empty list skips the loop, and front() is not called.
void PrintTo(const UsageCase& usage, std::ostream* out) {
    for (const std::string& arg : usage.args) *out << (&arg == &usage.args.front() ? "" : " ") << arg;
}

class SimUsageError : public ::testing::TestWithParam<UsageCase> {};

// Standard input holds a valid scenario, so arguments accepted by mistake would lead to a run and
// another exit status. The empty standard output shows that not even the first scene was
// requested.
TEST_P(SimUsageError, ExitsTwoNamingTheBadArgumentAndRunsNothing) {
    const SimResult result = sim(GetParam().args, "frames 1\n");
    EXPECT_EQ(result.status, ExitUsage);
    // rfind with position 0 can match at the very start alone, so this asks whether the message
    // begins with the program's name.
    EXPECT_EQ(result.err.rfind("velquora-sim: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EveryOption, SimUsageError,
    ::testing::Values(
        UsageCase{{"--bogus"}, "unknown option \"--bogus\"\nRun 'velquora-sim --help' for usage."},
        UsageCase{{"-x"}, "unknown option \"-x\""},
        UsageCase{{"--scene"}, "option --scene needs a value (--scene NAME)"},
        UsageCase{{"--scene", "Loading", "--pref"}, "option --pref needs a value (--pref KEY=VALUE)"},
        UsageCase{{"--fps", "0"}, "--fps \"0\": expected frames per second, a whole number from 1 to 1000"},
        UsageCase{{"--fps=sixty"}, "--fps \"sixty\": expected frames per second"},
        UsageCase{{"--screen-width", "-5"}, "--screen-width \"-5\": expected the screen width in pixels"},
        UsageCase{{"--pref", "Quest"}, "--pref \"Quest\": expected KEY=VALUE, as in Quest=1"},
        UsageCase{{"--pref", "=1"}, "--pref \"=1\": expected KEY=VALUE"},
        UsageCase{{"--pref", "Quest=one"}, "--pref \"Quest=one\": VALUE must be an integer"},
        UsageCase{{"--pref", "Quest=4294967296"}, "found \"4294967296\""},
        UsageCase{{"--pref", "Quest="}, "found \"\""},
        UsageCase{{"--help=yes"}, "option --help takes no value"},
        UsageCase{{"--prefs="}, "--prefs needs a file path"},
        UsageCase{{"--trace", ""}, "--trace needs a file path"},
        UsageCase{{"one.txt", "two.txt"}, "more than one scenario given: \"one.txt\" and \"two.txt\""},
        UsageCase{{"--scene", "Loading", "no/such/scenario.txt"},
                  "cannot read the scenario \"no/such/scenario.txt\": No such file or directory"},
        UsageCase{{"--scene", "Loading", "--trace", "no/such/dir/trace.txt"},
                  "cannot write the trace to \"no/such/dir/trace.txt\""},
        UsageCase{{"--scene", "Loading", "--prefs", "no/such/dir/prefs.db"}, "no/such/dir"},
        UsageCase{{"--autoplay=yes"}, "option --autoplay takes no value"},
        UsageCase{{"--autoplay-levels", "3-2"}, "--autoplay-levels \"3-2\": expected A-B, two level numbers from 1 to 10"},
        UsageCase{{"--autoplay-levels", "0-4"}, "--autoplay-levels \"0-4\": expected A-B"},
        UsageCase{{"--autoplay-levels", "1-11"}, "--autoplay-levels \"1-11\": expected A-B"},
        UsageCase{{"--autoplay-levels", "7"}, "--autoplay-levels \"7\": expected A-B"},
        UsageCase{{"--autoplay-avatar", "4"}, "--autoplay-avatar \"4\": expected the shop's avatar, a whole number from 0 to 3"},
        UsageCase{{"--monkey", "-1"}, "--monkey \"-1\": expected the seed"},
        UsageCase{{"--monkey"}, "option --monkey needs a value (--monkey SEED)"},
        UsageCase{{"--frames", "100"}, "--frames counts the monkey's frames: it needs --monkey SEED"},
        UsageCase{{"--monkey", "1", "--frames", "0"}, "--frames \"0\": expected the number of frames"},
        UsageCase{{"--autoplay", "--monkey", "1"}, "--autoplay and --monkey cannot be combined"},
        UsageCase{{"--autoplay", "win.txt"}, "--autoplay plays without a scenario, found \"win.txt\""}),
    [](const auto& info) {
        // {"--fps", "0"} becomes "--fps 0 ". The row's index goes to caseName along with this
        // text.
        std::string args;
        for (const std::string& arg : info.param.args) args += arg + " ";
        return testing::caseName(info.index, args);
    });
// clang-format on

// A scene name no scene has is a usage error that lists the scenes.
TEST(Sim, AnUnknownSceneIsAUsageErrorListingTheScenes) {
    // The two spellings of an option with a value: as the next argument, and after "=", here with
    // nothing behind it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--scene", "Lodaing"}, std::vector<std::string>{"--scene="}}) {
        const SimResult result = sim(args, "frames 1\n");
        // Two arguments mean the first spelling, whose value is "Lodaing"; the single argument
        // "--scene=" has an empty value, and the message must then quote an empty name.
        const std::string name = args.size() == 2 ? "Lodaing" : "";
        EXPECT_EQ(result.status, ExitUsage);
        EXPECT_EQ(result.err.rfind("velquora-sim: --scene \"" + name + "\": no scene has that name (scenes: ", 0), 0u)
            << result.err;
        EXPECT_NE(result.err.find("Loading"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

// The scenario waits for no frame, so the expectation is checked at frame 0 and the whole trace is
// the request and the load of the first scene.
TEST(Sim, WithoutASceneOptionPlaysTheMainMenu) {
    const SimResult result = sim({}, "expect shown PrivacyPolicy\n");
    EXPECT_EQ(result.status, ExitPassed) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "0 0.000 0.000 scene-request MainMenu\n0 0.000 0.000 scene-loaded MainMenu\n");
}

// The last argument of runSim says that the input is a terminal. The test calls runSim itself to
// set it, so no real terminal is needed; the same run through sim() must stay silent.
TEST(Sim, SaysOnStandardErrorThatItReadsTheScenarioFromATerminal) {
    std::istringstream in("frames 1\n");
    std::ostringstream out, err;
    EXPECT_EQ(runSim({"--scene", "Loading"}, in, out, err, true), ExitPassed);
    EXPECT_EQ(err.str(), "velquora-sim: reading the scenario from standard input; end it with Ctrl-D (see --help)\n");
    EXPECT_EQ(sim({"--scene", "Loading"}, "frames 1\n").err, "") << "not when the input is a file or a pipe";
}

// The same options and commands give the same trace, line for line: nothing in a run reads the
// wall clock or depends on where objects happen to live in memory.
TEST(Sim, TheSameRunTwiceWritesTheSameTrace) {
    // Walks through play, stick input, pause, resume, damage and restart, so that the comparison
    // covers many kinds of game activity and not just the loading of a scene.
    const std::string scenario =
        "wait 7\nclick okButton\nstick 0.5 1\nwait 3\nstick 0 0\nclick pauseButton\n"
        "click pauseImage/resumeGame\nraise damage\nwait 5\nclick carDamageBackground/restart\nwait 1\n";
    const std::vector<std::string> args{"--scene", "Loading", "--pref", "Quest=3"};
    const SimResult first = sim(args, scenario);
    const SimResult second = sim(args, scenario);
    // Two runs that fail in the same way would also agree with each other, so the first has to
    // pass before the comparison means anything.
    ASSERT_EQ(first.status, ExitPassed) << first.err;
    // Guards against a hollow success: two nearly empty traces would be equal too.
    EXPECT_GT(std::count(first.out.begin(), first.out.end(), '\n'), 20);
    EXPECT_EQ(first.out, second.out);
}

// The words are searched for one by one in the help text, so their order and layout may change
// freely. A new option or command needs its entry in this list to be covered.
TEST(Sim, HelpDescribesEveryOptionAndCommandAndVersionPrintsIt) {
    const SimResult help = sim({"--help"});
    EXPECT_EQ(help.status, ExitPassed);
    EXPECT_EQ(help.err, "");
    for (const char* word : {"Usage: velquora-sim [OPTIONS] [SCENARIO]",
                             "--scene NAME",
                             "--prefs PATH",
                             "--pref KEY=VALUE",
                             "--fps N",
                             "--screen-width N",
                             "1 to 100000",
                             "# args: --scene Loading --pref Quest=1",
                             "--trace PATH",
                             "--autoplay",
                             "--autoplay-levels A-B",
                             "--autoplay-avatar N",
                             "--monkey SEED",
                             "--frames N",
                             "--help",
                             "--version",
                             "wait S",
                             "frames N",
                             "click NAME",
                             "key down K",
                             "key up K",
                             "tap K",
                             "stick X Y",
                             "reward",
                             "raise win",
                             "raise damage",
                             "expect shown NAME",
                             "expect hidden NAME",
                             "expect absent NAME",
                             "expect text NAME \"TEXT\"",
                             "expect pref KEY VALUE",
                             "expect trace KIND \"ARGS\"",
                             "expect timescale V",
                             "expect position NAME X Y Z TOL",
                             "expect flag NAME FLAG true|false",
                             "expect enabled NAME TYPE",
                             "expect disabled NAME TYPE",
                             "print NAME",
                             "Exit status: 0",
                             "Loading"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;

    const SimResult version = sim({"--version"});
    EXPECT_EQ(version.status, ExitPassed);
    // Just the start is checked, so a new version number does not break the test.
    EXPECT_EQ(version.out.rfind("velquora-sim ", 0), 0u);
}

TEST(Sim, AnUnparsableLineExitsTwoNamingTheLineAndWordBeforeAnythingRuns) {
    const SimResult result = sim({"--scene", "Loading"}, "frames 1\n\nwiat 2\n");
    EXPECT_EQ(result.status, ExitUsage);
    EXPECT_EQ(result.err,
              "<stdin>:3: unknown command \"wiat\" (commands: wait, frames, click, key, tap, stick, "
              "reward, dismiss, raise, goto, expect, print)\n");
    EXPECT_EQ(result.out, "");
}

// Without --fps the first frame ends at 0.017, a 60th of a second. The trace stops with that
// frame: the "frames 100" behind the failed expectation is not played, or the load of LevelScene
// at frame 2 would follow.
TEST(Sim, AFailedExpectationExitsOneAfterTracingTheRunUpToIt) {
    const SimResult result = sim({"--scene", "Loading"}, "frames 1\nexpect hidden loadobj\nframes 100\n");
    EXPECT_EQ(result.status, ExitFailed);
    EXPECT_EQ(result.err,
              "<stdin>:2: expect hidden loadobj: expected \"loadobj\" hidden, found shown: "
              "loadingscene/loadobj\n");
    EXPECT_EQ(result.out,
              "0 0.000 0.000 scene-request Loading\n"
              "0 0.000 0.000 scene-loaded Loading\n"
              "1 0.017 0.017 scene-request LevelScene additive\n");
}

// At 30 frames per second frame 1 falls at 1/30 = 0.033 where the default gives 0.017. The
// arguments also cover the "=" spelling and "-", which takes the scenario from standard input.
TEST(Sim, RunsAtTheGivenFrameRateAndPassesWhenEveryExpectationHolds) {
    const SimResult result = sim({"--scene=Loading", "--fps", "30", "-"}, "wait 0.1\nexpect hidden loadobj\n");
    EXPECT_EQ(result.status, ExitPassed) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("1 0.033 0.033 scene-request LevelScene additive\n"), std::string::npos);
}

// With --trace the trace goes to the file and standard output stays empty. Frame 2 at the default
// rate is 2/60 = 0.033.
TEST_F(SimFiles, ReadsTheScenarioFileAndWritesTheTraceToTheTraceFile) {
    const std::string scenario = write("play.txt", "# args: --scene Loading\nframes 2\nexpect shown loadobj\n");
    const fs::path trace = dir / "trace.txt";
    const SimResult result = sim({"--scene", "Loading", "--trace", trace.string(), scenario});
    EXPECT_EQ(result.status, ExitPassed) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(read(trace).find("2 0.033 0.033 scene-loaded LevelScene\n"), std::string::npos) << read(trace);

    const std::string failing = write("fail.txt", "\nexpect absent loadobj\n");
    const SimResult failed = sim({"--scene", "Loading", "--trace", trace.string(), failing});
    EXPECT_EQ(failed.status, ExitFailed);
    EXPECT_EQ(failed.err.rfind(failing + ":2: expect absent loadobj: expected no object matching", 0), 0u)
        << failed.err;
}

TEST_F(SimFiles, AScenarioPathThatIsADirectoryIsAUsageError) {
    const SimResult result = sim({"--scene", "Loading", dir.string()});
    EXPECT_EQ(result.status, ExitUsage);
    EXPECT_NE(result.err.find("it is a directory"), std::string::npos) << result.err;
}

// Quest is given twice and the later value, 5, must win.
TEST_F(SimFiles, PrefsPersistInTheStoreFileAndSeedsAreWrittenBeforeTheFirstScene) {
    const std::string store = (dir / "prefs.db").string();
    const SimResult first =
        sim({"--scene", "Loading", "--prefs", store, "--pref", "Quest=4", "--pref", "Quest=5", "--pref", "car1=-1"},
            "expect pref Quest 5\nexpect pref car1 -1\n");
    EXPECT_EQ(first.status, ExitPassed) << first.err;
    // Seeds reach the store without a pref-set line, which the trace keeps for what the game
    // itself writes.
    EXPECT_EQ(first.out.find("pref-set"), std::string::npos) << "seeds are setup, not game effects";

    // No --pref this time, so the 5 can come from nowhere but the store file.
    const SimResult second = sim({"--scene", "Loading", "--prefs", store}, "expect pref Quest 5\n");
    EXPECT_EQ(second.status, ExitPassed) << second.err;
}

// A damaged store does not fail the run: the exit status is that of the scenario, and the trouble
// is told on standard error. Quest reads as 0 because the replacement store is empty.
TEST_F(SimFiles, ACorruptStoreIsMovedAsideReportedAndReplacedByAnEmptyOne) {
    const std::string store = write("prefs.db", "this is not a database, just text that is long enough to matter\n");
    const SimResult result = sim({"--scene", "Loading", "--prefs", store}, "expect pref Quest 0\n");
    EXPECT_EQ(result.status, ExitPassed) << result.err;
    EXPECT_EQ(result.err.rfind("velquora-sim: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("corrupt"), std::string::npos) << result.err;
    // The rest of the moved file's name, behind "corrupt-", is left open, so the folder is
    // searched by prefix.
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir))
        keptAside = keptAside || entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

// The file's line alone has to supply scene, preference and rate: 0.033 for frame 1 shows the 30
// frames per second, and the expectation shows the Quest value.
TEST_F(SimFiles, TheScenariosArgsLineGivesTheOptionsTheCommandLineLeavesOut) {
    const std::string scenario =
        write("level.txt", "# args: --scene Loading --pref Quest=3 --fps 30\nexpect pref Quest 3\nwait 0.1\n");
    const SimResult own = sim({scenario});
    EXPECT_EQ(own.status, ExitPassed) << own.err;
    EXPECT_NE(own.out.find("1 0.033 0.033 scene-request LevelScene additive\n"), std::string::npos) << own.out;

    // All three options appear in both places with different values. "Nowhere" would be refused if
    // it were used, Quest must be 5 and not 3, and 0.017 for frame 1 shows 60 frames per second
    // and not 30.
    const std::string overridden =
        write("over.txt", "# args: --scene Nowhere --pref Quest=3 --fps 30\nexpect pref Quest 5\nframes 1\n");
    const SimResult given = sim({"--scene", "Loading", "--fps", "60", "--pref", "Quest=5", overridden});
    EXPECT_EQ(given.status, ExitPassed) << given.err;
    EXPECT_NE(given.out.find("1 0.017 0.017 scene-request LevelScene additive\n"), std::string::npos) << given.out;

    for (const char* line : {"# args: --trace t.txt", "# args: --fps 0", "# args: --scene Loading other.txt"}) {
        const std::string bad = write("bad.txt", std::string(line) + "\nframes 1\n");
        const SimResult refused = sim({bad});
        EXPECT_EQ(refused.status, ExitUsage) << line;
        EXPECT_EQ(refused.err.rfind(bad + ":1: ", 0), 0u) << refused.err;
        EXPECT_NE(refused.err.find("(on the line \"# args: ...\")"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
}

// A trace or store path that names another file of the run, by any spelling or link, would
// destroy it: the run is refused before anything is written, and the file keeps its bytes.
TEST_F(SimFiles, ATraceOrStoreNamingAnotherFileOfTheRunIsRefusedAndTheFileKept) {
    const std::string store = (dir / "s.db").string();
    // Creates the store the cases below try to overwrite. An empty scenario passes, so this run
    // does nothing but write the seed, and the last check of the test reads that seed back.
    ASSERT_EQ(sim({"--scene", "Loading", "--prefs", store, "--pref", "Quest=4"}, "").status, ExitPassed);
    const std::string scenario = write("x.txt", "frames 1\n");
    // A hard link has a path of its own that resolves to itself, so comparing resolved paths
    // cannot reveal it; the files themselves have to be compared. The symbolic link made next
    // covers the other kind.
    fs::create_hard_link(scenario, dir / "x-link.txt");
    fs::create_symlink(store, dir / "s-link.db");
    // Taken after the seeding run has finished, so any later difference comes from the refused
    // runs.
    const std::string storeBytes = read(store);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Another spelling of the store's path, by way of "sub" and back. The system looks up "sub" on
    // the way, so the path works once the directory below has been made.
    const std::string inDir = (dir / "sub" / ".." / "s.db").string();
    fs::create_directory(dir / "sub");
    // Covers the same path, a link, another spelling, and files that do not exist yet: neither the
    // journal nor new.db is there beforehand, so they have to be recognised by name. In the last
    // row it is the store, not the trace, that would overwrite the scenario.
    const Case cases[] = {
        {{"--prefs", store, "--trace", store}, "names the same file as the preference store"},
        {{"--prefs", store, "--trace", (dir / "s-link.db").string()}, "names the same file as the preference store"},
        {{"--prefs", inDir, "--trace", store}, "names the same file as the preference store"},
        {{"--prefs", store, "--trace", store + "-journal"}, "the preference store's journal file"},
        {{"--prefs", (dir / "new.db").string(), "--trace", (dir / "new.db").string()}, "the preference store"},
        {{"--trace", scenario, scenario}, "names the same file as the scenario"},
        {{"--trace", (dir / "x-link.txt").string(), scenario}, "names the same file as the scenario"},
        {{"--prefs", scenario, scenario}, "--prefs \"" + scenario + "\" names the same file as the scenario"},
    };
    for (const Case& refused : cases) {
        std::vector<std::string> args{"--scene", "Loading"};
        args.insert(args.end(), refused.args.begin(), refused.args.end());
        // The rows without a scenario file would play this input if they were not refused, and
        // their first trace lines would then replace the file named by --trace.
        const SimResult result = sim(args, "frames 1\n");
        EXPECT_EQ(result.status, ExitUsage) << refused.args.back();
        EXPECT_NE(result.err.find(refused.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // Checked once after all the cases, which share these files: damage done by any one of them
    // would show here.
    EXPECT_EQ(read(store), storeBytes);
    EXPECT_EQ(read(scenario), "frames 1\n");
    // A refusal that came after the store was opened would leave an empty new.db behind, so its
    // absence shows that the check comes first.
    EXPECT_FALSE(fs::exists(dir / "new.db"));
    EXPECT_FALSE(fs::exists(store + "-journal"));
    // Beyond having the same bytes, the store must still open and give back the seeded 4.
    EXPECT_EQ(sim({"--scene", "Loading", "--prefs", store}, "expect pref Quest 4\n").status, ExitPassed);
}

}  // namespace
}  // namespace velquora
