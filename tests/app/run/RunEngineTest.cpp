/*
 * Plays a short winning scenario against a preference store that cannot read one key, and checks
 * that the run stops before a wrong value replaces the stored one. Reads and writes pass through
 * noteFirstFailure's wrapper and FailingReads to a MemoryPreferenceStore that the test keeps. The
 * first failure lands in an optional, which the stop check hands to playScenario. Afterwards the
 * test reads the backing store and the trace directly.
 */
#include "app/run/RunEngine.h"
#include "app/sim/Scenario.h"
#include "app/sim/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace velquora {
namespace {

// A store whose reads of one key fail, as a file held locked by another process fails them.
class FailingReads final : public PreferenceStore {
public:
    FailingReads(PreferenceStore& values, std::string failingKey) : values_(values), failingKey_(std::move(failingKey)) {}
    int getInt(const std::string& key) override {
        if (key == failingKey_) throw PreferenceStoreError("preference store s.db: could not read key \"" + key + "\": locked");
        return values_.getInt(key);
    }
    // Writing stays possible for the failing key too, so a wrong write would reach the backing
    // store and be seen by the test.
    void setInt(const std::string& key, int value) override { values_.setInt(key, value); }
    bool hasKey(const std::string& key) override { return values_.hasKey(key); }
    void deleteKey(const std::string& key) override { values_.deleteKey(key); }

private:
    PreferenceStore& values_;
    std::string failingKey_;
};

// Level 2 won and Next pressed: the progress is recorded, reading "SavedQuest" on the way.
constexpr char WinAndNext[] = "wait 5.2\nclick okButton\nraise win\nwait 8.1\nclick winGameImage/nextLevel\nframes 2\n";

TEST(RunStore, AFailedReadStopsTheWritesThatWouldReplaceTheStoredValue) {
    MemoryPreferenceStore values;
    // A stored 9 can be told from the 1 that a failed read taken as 0, plus one, would leave.
    values.setInt("SavedQuest", 9);
    // Declared before the engine, so it is destroyed after the store that records into it.
    std::optional<std::string> failure;
    RunOptions options{.scene = "Loading", .prefs = {{"Quest", 1}}};
    auto store = noteFirstFailure(std::make_unique<FailingReads>(values, "SavedQuest"), failure);
    std::unique_ptr<Engine> engine = createRunEngine(options, std::move(store));
    std::istringstream text(WinAndNext);
    std::ostringstream diagnostics;
    const std::optional<ScenarioFailure> stopped =
        playScenario(*engine, options, parseScenario(text, "win.txt"), diagnostics, [&] { return failure; });

    ASSERT_TRUE(stopped);
    EXPECT_NE(stopped->message.find("could not read key \"SavedQuest\""), std::string::npos) << stopped->message;
    EXPECT_EQ(values.getInt("SavedQuest"), 9) << "the failed read was written back as 0 + 1";
    EXPECT_EQ(values.getInt("TotalScore"), 500) << "the writes before the failure stand";
    const std::vector<std::string> errors = engine->trace().argsOf(TraceKind::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("the change of key \"SavedQuest\" was not made"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace velquora
