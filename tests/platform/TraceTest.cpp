/*
 * Checks how a Trace turns events into lines of text and where they go. Each write takes a stamp
 * from the callback given at construction, and the line can then be kept, written to a stream and
 * told to a listener.
 */
#include "platform/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace velquora {
namespace {

TEST(Trace, ArgumentsAreQuotedOnlyWhenTheyWouldOtherwiseBeMisread) {
    // Each pair is an argument and its written form. Spaces, quotes, backslashes, newlines and
    // emptiness call for quoting; the punctuation of a URI does not.
    const std::pair<const char*, const char*> cases[] = {
        {"Quest", "Quest"},
        {"Level Play2", "\"Level Play2\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"", "\"\""},
        {"two\nlines", "\"two\\nlines\""},
        {"market://details?id=com.brindlex.velquora", "market://details?id=com.brindlex.velquora"},
    };
    for (const auto& [arg, written] : cases) EXPECT_EQ(quoteTraceArg(arg), written) << arg;
}

TEST(Trace, FormatsFrameClocksKindAndArguments) {
    long frame = 7;
    Trace trace([&] { return Trace::Stamp{frame, 1.23456, 0.5}; });
    trace.write(TraceKind::PrefSet, {"TotalScore", "500"});
    trace.write(TraceKind::Share, {"text/plain", "Velquora", "PLAY THIS"});
    trace.write(TraceKind::Quit);
    ASSERT_EQ(trace.lines().size(), 3u);
    // Clocks are written to three decimals, so 1.23456 becomes 1.235.
    EXPECT_EQ(trace.lines()[0].format(), "7 1.235 0.500 pref-set TotalScore 500");
    EXPECT_EQ(trace.lines()[1].format(), "7 1.235 0.500 share text/plain Velquora \"PLAY THIS\"");
    EXPECT_EQ(trace.lines()[2].format(), "7 1.235 0.500 quit");
    // Unlike format, joinedArgs adds no quotes.
    EXPECT_EQ(trace.lines()[1].joinedArgs(), "text/plain Velquora PLAY THIS");
    EXPECT_EQ(trace.argsOf(TraceKind::PrefSet), std::vector<std::string>{"TotalScore 500"});
}

TEST(Trace, ATraceThatKeepsNoLinesStillWritesAndTellsEachOne) {
    Trace trace([] { return Trace::Stamp{3, 0.05, 0.05}; });
    std::ostringstream out;
    trace.setOutput(&out);
    trace.write(TraceKind::Log, {"kept"});
    trace.keepLines(false);
    std::vector<std::string> told;
    // Set after the first write, so the listener hears 1000 lines.
    trace.setListener([&](const TraceLine& line) { told.push_back(line.format()); });
    for (int i = 0; i < 1000; ++i) trace.write(TraceKind::Log, {"s"});
    EXPECT_TRUE(trace.lines().empty()) << "the line kept before is let go too";
    EXPECT_EQ(told.size(), 1000u);
    EXPECT_EQ(told.front(), "3 0.050 0.050 log s");
    const std::string written = out.str();
    // The stream was there from the start: 1 + 1000 lines.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1001);
}

}  // namespace
}  // namespace velquora
