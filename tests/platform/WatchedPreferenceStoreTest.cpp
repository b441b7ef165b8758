// The store decorator the engine, the programs and the browser share: each failure of the store
// beneath goes to the owner's action, then on to the caller or absorbed; each change carried out
// is told.

#include "platform/WatchedPreferenceStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velquora {
namespace {

// A store in memory that fails every operation while `failing`.
class FailingStore final : public PreferenceStore {
public:
    // Read at every operation, so a test can switch failure on and off midway; the stored values
    // stay as they are meanwhile.
    bool failing = false;

    // The comma runs check() first, so a failing store throws before values_ is touched; otherwise
    // the right-hand result is returned.
    int getInt(const std::string& key) override { return check(), values_.getInt(key); }
    void setInt(const std::string& key, int value) override { check(), values_.setInt(key, value); }
    bool hasKey(const std::string& key) override { return check(), values_.hasKey(key); }
    void deleteKey(const std::string& key) override { check(), values_.deleteKey(key); }

private:
    void check() const {
        if (failing) throw PreferenceStoreError("the disk is full");
    }
    MemoryPreferenceStore values_;
};

// The decorator refers to beneath and its actions capture this, so a Watched must stay in place
// and outlive the stores made by over(). The tests declare it first for that reason.
struct Watched {
    FailingStore beneath;
    std::vector<std::string> failures;
    std::vector<std::string> changes;

    WatchedPreferenceStore over(bool absorb) {
        return WatchedPreferenceStore(
            beneath, {.onFailure = [this](const PreferenceStoreError& error) { failures.push_back(error.what()); },
                      .absorbFailures = absorb,
                      .onChange =
                          [this](const std::string& key, std::optional<int> value) {
                              // An empty value stands for a deletion, so the log reads "Quest=3"
                              // or "Quest deleted".
                              changes.push_back(value ? fmt::format("{}={}", key, *value) : key + " deleted");
                          }});
    }
};

TEST(WatchedPreferenceStore, TellsEachChangeTheStoreBeneathCarriedOutAndPassesReadsThrough) {
    Watched watched;
    WatchedPreferenceStore store = watched.over(false);
    store.setInt("Quest", 3);
    EXPECT_EQ(store.getInt("Quest"), 3);
    EXPECT_TRUE(store.hasKey("Quest"));
    store.deleteKey("Quest");
    EXPECT_FALSE(watched.beneath.hasKey("Quest"));
    // Only the write and the deletion are told; the reads in between leave no trace here.
    EXPECT_EQ(watched.changes, (std::vector<std::string>{"Quest=3", "Quest deleted"}));
    EXPECT_TRUE(watched.failures.empty());
}

TEST(WatchedPreferenceStore, AFailureSeenByTheActionReachesTheCallerAndChangesNothing) {
    Watched watched;
    WatchedPreferenceStore store = watched.over(false);
    watched.beneath.failing = true;
    EXPECT_THROW(store.setInt("Quest", 3), PreferenceStoreError);
    EXPECT_THROW(store.getInt("Quest"), PreferenceStoreError);
    EXPECT_THROW(store.hasKey("Quest"), PreferenceStoreError);
    EXPECT_THROW(store.deleteKey("Quest"), PreferenceStoreError);
    // One for each of the four calls: the action hears of a failure even though the caller gets
    // the exception too.
    EXPECT_EQ(watched.failures.size(), 4u);
    EXPECT_EQ(watched.failures.front(), "the disk is full");
    EXPECT_TRUE(watched.changes.empty());
}

TEST(WatchedPreferenceStore, AnAbsorbedFailureReadsAsAbsentAndDropsTheWrite) {
    Watched watched;
    WatchedPreferenceStore store = watched.over(true);
    store.setInt("Quest", 3);
    watched.beneath.failing = true;
    EXPECT_NO_THROW(store.setInt("Quest", 4));
    EXPECT_NO_THROW(store.deleteKey("Quest"));
    // The store beneath still holds 3, but a read that fails gives 0, as for a missing key.
    EXPECT_EQ(store.getInt("Quest"), 0);
    EXPECT_FALSE(store.hasKey("Quest"));
    EXPECT_EQ(watched.failures.size(), 4u);
    EXPECT_EQ(watched.changes, (std::vector<std::string>{"Quest=3"}));
    watched.beneath.failing = false;
    // Still 3: the absorbed write of 4 and the deletion were dropped, not held back for later.
    EXPECT_EQ(store.getInt("Quest"), 3);
}

TEST(WatchedPreferenceStore, AStoreHeldInCommonLivesAsLongAsItsLastHolder) {
    auto shared = std::make_shared<MemoryPreferenceStore>();
    // A weak pointer watches the store without keeping it alive.
    std::weak_ptr<PreferenceStore> beneath = shared;
    auto first = std::make_unique<WatchedPreferenceStore>(shared, WatchedPreferenceStore::Actions{});
    first->setInt("Quest", 2);
    shared.reset();
    // lock() must come while first still holds the store; after first.reset() it would give null.
    auto second = std::make_unique<WatchedPreferenceStore>(beneath.lock(), WatchedPreferenceStore::Actions{});
    first.reset();
    EXPECT_EQ(second->getInt("Quest"), 2);
    second.reset();
    EXPECT_TRUE(beneath.expired());
}

}  // namespace
}  // namespace velquora
