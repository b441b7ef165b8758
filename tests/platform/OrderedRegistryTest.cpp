/*
 * Checks that a registry walks its members in ascending serial order even while a visited member
 * inserts or erases entries, and that compaction keeps that order. Walk owns both the members and
 * the registry that refers to them; add() registers one by serial, and visit() returns the serials
 * in the order reached, running each member's onVisit hook as it goes. The hooks change the
 * registry from within forEach, so the returned list shows how a walk copes with the change.
 */
#include "platform/OrderedRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velquora {
namespace {

// A member that records its visits and may change the registry while it is visited.
struct Member {
    std::uint64_t serial = 0;
    std::function<void()> onVisit;
};

struct Walk {
    OrderedRegistry<Member> registry;
    // The registry refers to these elements by address, so the vector is sized once and must not
    // grow afterwards.
    std::vector<Member> members;  // by serial / 10 - 1: serials 10, 20, ...

    explicit Walk(std::size_t count) : members(count) {
        for (std::size_t i = 0; i < count; ++i) members[i].serial = 10 * (i + 1);
    }
    // Valid only for multiples of 10 from 10 up to 10 times the count: 30 gives index 2, while 0
    // would wrap to a huge index.
    Member& withSerial(std::uint64_t serial) { return members[serial / 10 - 1]; }
    void add(std::uint64_t serial) { registry.insert(serial, withSerial(serial)); }
    std::vector<std::uint64_t> visit() {
        std::vector<std::uint64_t> visited;
        registry.forEach([&](Member& member) {
            // Recorded before the hook runs, so a member that erases itself still shows up in the
            // list.
            visited.push_back(member.serial);
            if (member.onVisit) member.onVisit();
        });
        return visited;
    }
};

using Serials = std::vector<std::uint64_t>;

TEST(OrderedRegistry, VisitsInSerialOrderWhateverTheInsertionOrder) {
    Walk walk(5);
    for (std::uint64_t serial : {30, 10, 50, 20, 40}) walk.add(serial);
    EXPECT_EQ(walk.visit(), (Serials{10, 20, 30, 40, 50}));
}

TEST(OrderedRegistry, AMemberInsertedBeforeTheOneVisitedNeitherRepeatsNorSkipsAVisit) {
    // The insertion moves the visited entry one place on: the walk must find its place again.
    Walk walk(5);
    for (std::uint64_t serial : {20, 30, 50}) walk.add(serial);
    walk.withSerial(30).onVisit = [&] { walk.add(10); };
    EXPECT_EQ(walk.visit(), (Serials{20, 30, 50}));
    // 30 still has its hook, so 10 is inserted again while present; that happens behind the walk
    // and leaves this list unchanged.
    EXPECT_EQ(walk.visit(), (Serials{10, 20, 30, 50}));
}

TEST(OrderedRegistry, AMemberInsertedAfterTheOneVisitedIsVisitedInItsTurn) {
    Walk walk(5);
    for (std::uint64_t serial : {10, 20, 50}) walk.add(serial);
    walk.withSerial(20).onVisit = [&] {
        walk.add(40);  // between two members: moves the later one
        walk.add(30);
    };
    EXPECT_EQ(walk.visit(), (Serials{10, 20, 30, 40, 50}));
}

TEST(OrderedRegistry, RemovalDuringAWalk) {
    struct Case {
        const char* what;
        std::uint64_t visited, removed;
        Serials expected;
    };
    for (const Case& c : {Case{"a later member is skipped", 20, 40, {10, 20, 30, 50}},
                          Case{"the visited member itself", 30, 30, {10, 20, 30, 40, 50}},
                          Case{"an earlier member", 40, 10, {10, 20, 30, 40, 50}}}) {
        SCOPED_TRACE(c.what);
        Walk walk(5);
        for (std::uint64_t serial : {10, 20, 30, 40, 50}) walk.add(serial);
        walk.withSerial(c.visited).onVisit = [&] { walk.registry.erase(c.removed); };
        EXPECT_EQ(walk.visit(), c.expected);
        // With the hook gone, the second walk shows what the registry still holds. That matters
        // where the first list was unaffected: after 40 erases 10, only this walk lacks 10.
        walk.withSerial(c.visited).onVisit = nullptr;
        Serials remaining{10, 20, 30, 40, 50};
        std::erase(remaining, c.removed);
        EXPECT_EQ(walk.visit(), remaining);
    }
}

TEST(OrderedRegistry, AMemberRemovedAndInsertedAgainDuringItsVisitIsVisitedOnce) {
    Walk walk(3);
    for (std::uint64_t serial : {10, 20, 30}) walk.add(serial);
    walk.withSerial(20).onVisit = [&] {
        walk.registry.erase(20);
        walk.add(20);
    };
    EXPECT_EQ(walk.visit(), (Serials{10, 20, 30}));
}

TEST(OrderedRegistry, ErasingTwiceOrWhatWasNeverInsertedChangesNothing) {
    Walk walk(3);
    walk.add(10);
    walk.add(30);
    walk.registry.erase(20);
    walk.registry.erase(30);
    walk.registry.erase(30);
    EXPECT_EQ(walk.visit(), (Serials{10}));
    walk.add(30);
    EXPECT_EQ(walk.visit(), (Serials{10, 30}));
}

TEST(OrderedRegistry, CompactionDropsRemovedSlotsOnceTheyAreHalfAndKeepsTheOrder) {
    Walk walk(6);
    for (std::uint64_t serial : {10, 20, 30, 40, 50, 60}) walk.add(serial);
    walk.registry.erase(20);
    walk.registry.erase(40);
    walk.registry.erase(60);
    walk.registry.compact();  // three of six removed: not yet more than half
    EXPECT_EQ(walk.registry.slots(), 6u);
    EXPECT_EQ(walk.registry.at(1), nullptr);
    // A fourth removal makes four of six, past half, so this compact() shrinks the slots to the
    // two members left, and 30 moves from slot 2 to slot 0.
    walk.registry.erase(10);
    walk.registry.compact();
    ASSERT_EQ(walk.registry.slots(), 2u);
    EXPECT_EQ(walk.registry.at(0), &walk.withSerial(30));
    EXPECT_EQ(walk.visit(), (Serials{30, 50}));
    walk.add(20);  // a removed serial can come back, in its place
    EXPECT_EQ(walk.visit(), (Serials{20, 30, 50}));
}

}  // namespace
}  // namespace velquora
