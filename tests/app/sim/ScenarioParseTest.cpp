/*
 * Checks how scenario text becomes a list of typed commands, and how a mistake in it is reported.
 * The accepting tests go through parse(), which feeds a string to parseScenario, and mostly
 * through only(), which takes out the single command as the type the test expects. The rejecting
 * tests are one parameterized body run over a table of bad lines, each placed as the third line of
 * a small script. They compare the line number and the offending word exactly, but the message
 * only by its start and a part of it.
 */
#include "app/sim/Scenario.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velquora {
namespace {

// The fixed file name is what the first test expects to find again in Scenario::file.
Scenario parse(const std::string& text) {
    std::istringstream in(text);
    return parseScenario(in, "play.txt");
}

// Returns a reference into the scenario, and callers pass a temporary. Read a member within the
// same expression or copy the command into a variable; a stored reference would dangle once the
// statement ends.
template <class T>
const T& only(const Scenario& scenario) {
    // A wrong count is recorded without ending the test. With no command at all, at(0) then
    // throws, and std::get throws when the command has another type, so both end the test as
    // failures.
    EXPECT_EQ(scenario.commands.size(), 1u);
    return std::get<T>(scenario.commands.at(0).action);
}

TEST(ScenarioParse, SkipsBlankLinesAndCommentsAndKeepsLineNumbersAndSource) {
    const Scenario scenario = parse("# args: --scene Loading\n\n   \nwait 2   # the card\r\n\tframes 3\n");
    ASSERT_EQ(scenario.commands.size(), 2u);
    EXPECT_EQ(scenario.file, "play.txt");
    EXPECT_EQ(scenario.args, (std::vector<std::string>{"--scene", "Loading"}));
    EXPECT_EQ(scenario.commands[0].line, 4);
    EXPECT_EQ(scenario.commands[0].source, "wait 2");
    EXPECT_DOUBLE_EQ(std::get<WaitSeconds>(scenario.commands[0].action).seconds, 2);
    EXPECT_EQ(scenario.commands[1].line, 5);
    EXPECT_EQ(std::get<RunFrames>(scenario.commands[1].action).frames, 3);
}

TEST(ScenarioParse, TheFirstLineGivesTheRunnersOptionsAsWordsThatMayBeQuoted) {
    // A UTF-8 byte order mark before the "#" must not hide the options. The quotes keep "Level
    // Name=2" one word, and the trailing "# why" is cut off.
    EXPECT_EQ(parse("\xEF\xBB\xBF# args: --pref \"Level Name=2\" --fps=30 # why\nframes 1\n").args,
              (std::vector<std::string>{"--pref", "Level Name=2", "--fps=30"}));
    EXPECT_TRUE(parse("frames 1\n# args: --fps 30\n").args.empty()) << "only the first line gives options";
}

TEST(ScenarioParse, WaitAndFramesAcceptUpToTenDaysAndLinesUpToTheLengthLimit) {
    // Ten days are 10 * 86400 = 864000 seconds. Both limits are themselves accepted; the table of
    // bad lines below holds the values just past them.
    EXPECT_DOUBLE_EQ(only<WaitSeconds>(parse("wait 864000")).seconds, MaxWaitSeconds);
    EXPECT_EQ(only<RunFrames>(parse("frames 864000000")).frames, MaxRunFrames);
    // "print " takes 6 bytes, so this name fills the line to exactly MaxLineBytes. The newline
    // added when parsing does not count towards the limit.
    const std::string longest = "print " + std::string(MaxLineBytes - 6, 'n');
    EXPECT_EQ(only<PrintObject>(parse(longest + "\n")).name.size(), MaxLineBytes - 6);
}

TEST(ScenarioParse, ReadsEveryCommandWithItsArguments) {
    EXPECT_EQ(only<ClickButton>(parse("click winGameImage/restart")).name, "winGameImage/restart");
    EXPECT_EQ(only<ClickButton>(parse("click \"Level Button\"")).name, "Level Button");
    const SetKey down = only<SetKey>(parse("key down back"));
    EXPECT_EQ(down.key, Key::Back);
    EXPECT_TRUE(down.down);
    const SetKey up = only<SetKey>(parse("key up z"));
    EXPECT_EQ(up.key, Key::Z);
    EXPECT_FALSE(up.down);
    EXPECT_EQ(only<TapKey>(parse("tap space")).key, Key::Space);
    // A leading plus sign is accepted as well as a minus.
    const HoldStick stick = only<HoldStick>(parse("stick -0.5 +1"));
    EXPECT_FLOAT_EQ(stick.axes.x, -0.5f);
    EXPECT_FLOAT_EQ(stick.axes.y, 1);
    // These two commands carry no arguments to compare. The check is that std::get inside only()
    // finds the expected type and does not throw.
    only<EarnReward>(parse("reward"));
    only<DismissCard>(parse("dismiss"));
    EXPECT_EQ(only<RaiseFlag>(parse("raise win")).flag, RaiseFlag::Flag::Win);
    EXPECT_EQ(only<RaiseFlag>(parse("raise damage")).flag, RaiseFlag::Flag::Damage);
    EXPECT_EQ(only<GotoObject>(parse("goto Plane/CheckPoint0")).name, "Plane/CheckPoint0");
    EXPECT_EQ(only<ExpectVisibility>(parse("expect shown okButton")).state, ExpectVisibility::State::Shown);
    EXPECT_EQ(only<ExpectVisibility>(parse("expect hidden info")).state, ExpectVisibility::State::Hidden);
    EXPECT_EQ(only<ExpectVisibility>(parse("expect absent TutorialCameras")).state, ExpectVisibility::State::Absent);
    const ExpectText text = only<ExpectText>(parse(R"(expect text timeLeft "say \"hi\" \\ # not a comment")"));
    EXPECT_EQ(text.name, "timeLeft");
    EXPECT_EQ(text.text, R"(say "hi" \ # not a comment)");
    const ExpectPref pref = only<ExpectPref>(parse("expect pref SavedQuest -3"));
    EXPECT_EQ(pref.key, "SavedQuest");
    EXPECT_EQ(pref.value, -3);
    // The quotes only group the words; the stored argument is without them.
    const ExpectTrace trace = only<ExpectTrace>(parse("expect trace analytics \"Level Play2\""));
    EXPECT_EQ(trace.kind, TraceKind::Analytics);
    EXPECT_EQ(trace.args, "Level Play2");
    // A trace expectation may leave out its arguments, which then read as an empty string.
    EXPECT_EQ(only<ExpectTrace>(parse("expect trace quit")).args, "");
    EXPECT_FLOAT_EQ(only<ExpectTimeScale>(parse("expect timescale 0.5")).scale, 0.5f);
    const ExpectPosition position = only<ExpectPosition>(parse("expect position Character0 1 -2 3.5 0.01"));
    EXPECT_FLOAT_EQ(position.position.y, -2);
    EXPECT_FLOAT_EQ(position.position.z, 3.5f);
    EXPECT_FLOAT_EQ(position.tolerance, 0.01f);
    const ExpectFlag flag = only<ExpectFlag>(parse("expect flag instructionOne text true"));
    EXPECT_EQ(flag.flag, "text");
    EXPECT_TRUE(flag.value);
    // "enabled" and "disabled" give the same command type and differ only in its flag.
    const ExpectScript disabled = only<ExpectScript>(parse("expect disabled MainCamera SuccessCamera"));
    EXPECT_EQ(disabled.type, "SuccessCamera");
    EXPECT_FALSE(disabled.enabled);
    EXPECT_TRUE(only<ExpectScript>(parse("expect enabled MainCamera VehicleCamera")).enabled);
    EXPECT_EQ(only<PrintObject>(parse("print Character0")).name, "Character0");
}

// One rejected line and what its error must say.
struct BadLine {
    // A std::string and not a C string, because some rows contain a NUL byte that must reach the
    // parser.
    std::string line;
    // When an argument is missing there is no bad word to name, so the last word present is
    // expected: "stick 0.5" names "0.5".
    std::string word;     // the word the error names
    const char* problem;  // a part of the message
};

// A failing case shows the line it parses.
void PrintTo(const BadLine& bad, std::ostream* out) { *out << bad.line; }

class ScenarioParseError : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioParseError, NamesTheFileTheLineAndTheBadWord) {
    const BadLine& bad = GetParam();
    // The comment line counts, so the bad line is number 3. Joining std::string values keeps an
    // embedded NUL, and the valid line after it shows that parsing does not skip the mistake and
    // carry on.
    std::istringstream in(std::string("frames 1\n# fine so far\n") + bad.line + "\nframes 2\n");
    try {
        parseScenario(in, "levels/two.txt");
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the case through the test framework.
        FAIL() << "parsed: " << bad.line;
    } catch (const ScenarioSyntaxError& error) {
        EXPECT_EQ(error.line(), 3);
        EXPECT_EQ(error.word(), bad.word);
        const std::string message = error.what();
        // rfind with position 0 can match only at the start, so this checks a prefix.
        EXPECT_EQ(message.rfind("levels/two.txt:3: ", 0), 0u) << message;
        EXPECT_NE(message.find(bad.problem), std::string::npos) << message;
    }
}

// Rows with a NUL byte pass an explicit length, since a plain C string would end there: "wait", a
// tab and the NUL make 6 bytes, hence column 6. The second such row shows that a NUL is rejected
// even inside a comment. The bytes ed a0 80 would encode a surrogate, which UTF-8 does not allow,
// so they are shown by code. An overlong line is named by its first 16 bytes. The large frame
// counts cover both a number beyond 64 bits and one that fits but passes the limit.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfMistake, ScenarioParseError,
    ::testing::Values(
        BadLine{"jump 3", "jump", "unknown command \"jump\""}, BadLine{"Wait 3", "Wait", "unknown command \"Wait\""},
        BadLine{"wait", "wait", "missing S, the seconds to wait after \"wait\""},
        BadLine{"wait soon", "soon", "expected S, the seconds to wait, found \"soon\""},
        BadLine{"wait -1", "-1", "out of range"}, BadLine{"wait nan", "nan", "found \"nan\""},
        BadLine{"wait 2s", "2s", "found \"2s\""},
        BadLine{"wait 2\x01", "2\x01", "found \"2\\x01\""},  // control bytes are shown by code
        // UTF-8 is shown as it is, bytes that are not UTF-8 by code.
        BadLine{"wait \xc3\xa9\xff\xed\xa0\x80", "\xc3\xa9\xff\xed\xa0\x80", "found \"\xc3\xa9\\xff\\xed\\xa0\\x80\""},
        BadLine{"wait 2 3", "3", "unexpected \"3\" after the command (wait S)"},
        BadLine{"frames 1.5", "1.5", "expected N, the number of frames"},
        BadLine{"frames 99999999999999999999", "99999999999999999999", "out of range"},
        BadLine{"frames 9223372036854775807", "9223372036854775807",
                "\"9223372036854775807\" is out of range for N, the number of frames (0 to 864000000)"},
        BadLine{"frames 864000001", "864000001", "out of range"},
        BadLine{"wait 1e30", "1e30", "\"1e30\" is out of range for S, the seconds to wait (0 to 864000)"},
        BadLine{"wait 864000.5", "864000.5", "out of range"},
        BadLine{std::string("wait\t\0", 6), std::string(1, '\0'), "a NUL byte at column 6"},
        BadLine{std::string("# a comment \xff\0", 14), std::string(1, '\0'), "a NUL byte at column 14"},
        BadLine{std::string(MaxLineBytes + 1, 'w'), std::string(16, 'w'), "the line is longer than 65536 bytes"},
        BadLine{"click", "click", "missing NAME"}, BadLine{"click \"\"", "", "empty name"},
        BadLine{"key press a", "press", "expected down or up"},
        BadLine{"key down F1", "F1", "unknown key \"F1\" (keys: back, space, a to z)"},
        BadLine{"tap A", "A", "unknown key \"A\""}, BadLine{"stick 0.5", "0.5", "missing Y"},
        BadLine{"stick 2 0", "2", "out of range for X"}, BadLine{"reward now", "now", "unexpected \"now\""},
        BadLine{"dismiss card", "card", "unexpected \"card\""},
        BadLine{"raise lose", "lose", "expected win or damage"}, BadLine{"expect", "expect", "missing what to expect"},
        BadLine{"expect visible okButton", "visible", "unknown expectation \"visible\""},
        BadLine{"expect shown", "shown", "missing NAME"},
        BadLine{"expect text timeLeft 05:00", "05:00", "without quotes"},
        BadLine{"expect text timeLeft \"05:00", "\"05:00", "unterminated quoted text"},
        BadLine{"expect text timeLeft \"05\\q\"", "\\q", "unknown escape \"\\\\q\""},
        BadLine{"expect text time\"Left\" \"x\"", "time\"Left\"", "stray double quote"},
        BadLine{"expect text timeLeft \"a\"b", "\"a\"", "expected a blank after the quoted text"},
        BadLine{"expect pref Quest one", "one", "expected VALUE, an integer"},
        BadLine{"expect pref Quest 4294967296", "4294967296", "out of range"},
        BadLine{"expect trace adverts \"x\"", "adverts", "unknown trace kind \"adverts\""},
        BadLine{"expect trace ads native-hide", "native-hide", "without quotes"},
        BadLine{"expect timescale -1", "-1", "out of range"},
        BadLine{"expect position Character0 1 2 3", "3", "missing TOL"},
        BadLine{"expect position Character0 1 2 3 -0.1", "-0.1", "out of range for TOL"},
        BadLine{"expect flag instructionOne text yes", "yes", "expected true or false"},
        BadLine{"expect enabled MainCamera", "MainCamera", "missing TYPE"}, BadLine{"print", "print", "missing NAME"}),
    [](const auto& info) { return testing::caseName(info.index, info.param.line); });

}  // namespace
}  // namespace velquora
