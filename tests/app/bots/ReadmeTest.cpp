// The README quotes the output of a whole game played by the autoplay bot: every figure of it is
// checked against a run, but the real times, which are one machine's.

#include "app/sim/SimProgram.h"
#include "support/FileBytes.h"
#include "support/SimRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace velquora {
namespace {

// The text of the fenced block after the line "<!-- autoplay output -->".
std::string quotedAutoplayOutput(const std::string& readme) {
    const std::string marker = "<!-- autoplay output -->\n```\n";
    const std::size_t start = readme.find(marker);
    if (start == std::string::npos) return {};
    const std::size_t from = start + marker.size();
    const std::size_t end = readme.find("```\n", from);
    return end == std::string::npos ? std::string{} : readme.substr(from, end - from);
}

// The output with each real time replaced by "R".
std::string withoutRealTimes(const std::string& output) {
    static const std::regex levelLine(R"(\(\d+\.\d+ s\)$)", std::regex::multiline);
    static const std::regex tableRow(R"(^(\s+\d+\s+\d+\.\d s\s+\d+\s+)\d+\.\d+ s$)", std::regex::multiline);
    static const std::regex total(R"(in \d+\.\d+ s of real time$)", std::regex::multiline);
    std::string masked = std::regex_replace(output, levelLine, "(R s)");
    masked = std::regex_replace(masked, tableRow, "$1R s");
    return std::regex_replace(masked, total, "in R s of real time");
}

TEST(Readme, TheAutoplayOutputItQuotesIsTheBotsOnAFreshStoreButForTheRealTimes) {
    const std::string quoted = quotedAutoplayOutput(testing::readFile(VELQUORA_README_PATH));
    ASSERT_FALSE(quoted.empty()) << "no autoplay output block in " << VELQUORA_README_PATH;
    const testing::SimResult run = testing::sim({"--autoplay"});
    ASSERT_EQ(run.status, ExitPassed) << run.err;
    EXPECT_EQ(withoutRealTimes(quoted), withoutRealTimes(run.err))
        << "the README's autoplay output is stale: scripts/update-readme-autoplay writes it again";
    EXPECT_NE(withoutRealTimes(run.err).find("(R s)"), std::string::npos) << "the real times were found";
}

}  // namespace
}  // namespace velquora
