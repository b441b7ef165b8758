// Every scenario in scenarios/ plays as ./play plays it and writes, byte for byte, the trace
// committed beside it (scenarios/NAME.trace). scripts/update-golden-traces regenerates them.

#include "app/sim/SimProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace velquora {
namespace {

namespace fs = std::filesystem;

const fs::path ScenarioDir = VELQUORA_SCENARIO_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of the files in the scenario folder that end in `extension`, without it, sorted.
std::vector<std::string> namesWith(const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ScenarioDir, ec))
        if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The runner's options on the first line "# args: …", split on blanks as ./play splits them.
std::vector<std::string> argsLine(const std::string& scenario) {
    const std::string first = scenario.substr(0, scenario.find('\n'));
    const std::string prefix = "# args:";
    std::vector<std::string> args;
    if (first.rfind(prefix, 0) != 0) return args;
    std::istringstream words(first.substr(prefix.size()));
    for (std::string word; words >> word;) args.push_back(word);
    return args;
}

// The lines of `text`; a last line without its line break says so.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> split;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) split.push_back(line);
    if (!text.empty() && text.back() != '\n') split.back() += " (no line break at the end)";
    return split;
}

// Where `actual` first departs from `expected`, line by line: a few lines of context, then the
// next lines of each side, numbered, and "(end)" where a side ends. Empty when they are equal.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return "";
    const std::vector<std::string> want = lines(expected), got = lines(actual);
    std::size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    constexpr std::size_t Context = 3, Shown = 5;
    std::ostringstream diff;
    diff << "first difference at line " << at + 1 << " (- golden, + this run):\n";
    for (std::size_t i = at > Context ? at - Context : 0; i < at; ++i) diff << "  " << i + 1 << ": " << want[i] << '\n';
    for (const auto& [mark, side] : {std::pair{'-', &want}, std::pair{'+', &got}}) {
        for (std::size_t i = at; i < at + Shown && i < side->size(); ++i)
            diff << mark << ' ' << i + 1 << ": " << (*side)[i] << '\n';
        if (side->size() < at + Shown) diff << mark << " (end)\n";
    }
    return diff.str();
}

class ScenarioTrace : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioTrace, PassesAndWritesItsGoldenTraceByteForByte) {
    const fs::path scenario = ScenarioDir / (GetParam() + ".txt");
    const fs::path golden = ScenarioDir / (GetParam() + ".trace");
    std::vector<std::string> args = argsLine(readFile(scenario));
    args.push_back(scenario.string());

    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(runSim(args, in, out, err), ExitPassed) << err.str();
    ASSERT_TRUE(fs::exists(golden)) << "no golden trace " << golden << "; write it with scripts/update-golden-traces "
                                    << GetParam();
    const std::string diff = firstDifference(readFile(golden), out.str());
    if (!diff.empty())
        ADD_FAILURE() << "the trace of " << scenario << " is not " << golden << "\n"
                      << diff << "If the change is meant, regenerate it: scripts/update-golden-traces " << GetParam();
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioTrace, ::testing::ValuesIn(namesWith(".txt")), testName);

TEST(ScenarioTraces, EveryGoldenTraceHasItsScenario) {
    const std::vector<std::string> scenarios = namesWith(".txt");
    EXPECT_FALSE(scenarios.empty()) << "no scenarios in " << ScenarioDir;
    for (const std::string& trace : namesWith(".trace"))
        if (!std::binary_search(scenarios.begin(), scenarios.end(), trace))
            ADD_FAILURE() << ScenarioDir / (trace + ".trace") << " has no scenario " << trace << ".txt";
}

TEST(ScenarioTraces, ADifferenceShowsItsContextAndBothSidesNumbered) {
    EXPECT_EQ(firstDifference("a\nb\n", "a\nb\n"), "");
    EXPECT_EQ(firstDifference("1\n2\n3\n4\n5\nsix\n7\n8\n9\n10\n11\n", "1\n2\n3\n4\n5\n6\n7\n"),
              "first difference at line 6 (- golden, + this run):\n"
              "  3: 3\n  4: 4\n  5: 5\n"
              "- 6: six\n- 7: 7\n- 8: 8\n- 9: 9\n- 10: 10\n"
              "+ 6: 6\n+ 7: 7\n+ (end)\n");
    // A line more, or a missing final line break, shows where a side ends.
    EXPECT_EQ(firstDifference("a\n", "a\nb\n"),
              "first difference at line 2 (- golden, + this run):\n"
              "  1: a\n"
              "- (end)\n"
              "+ 2: b\n+ (end)\n");
    EXPECT_EQ(firstDifference("a\n", "a"),
              "first difference at line 1 (- golden, + this run):\n"
              "- 1: a\n- (end)\n"
              "+ 1: a (no line break at the end)\n+ (end)\n");
}

}  // namespace
}  // namespace velquora
