#include "platform/WakeQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace velquora {
namespace {

// Entries are told apart by their ticket.
WakeQueue::Entry at(double wakeTime, std::uint64_t ticket) { return {wakeTime, ticket, ticket, nullptr, 0}; }

std::vector<std::uint64_t> takeDue(WakeQueue& queue, double now) {
    std::vector<std::uint64_t> taken;
    queue.takeDue(now, [&](const WakeQueue::Entry& entry) { taken.push_back(entry.ticket); });
    std::sort(taken.begin(), taken.end());
    return taken;
}

using Tickets = std::vector<std::uint64_t>;
constexpr double Frame = 1.0 / 60;

TEST(WakeQueue, HandsEachEntryOnceWhenItsTimeHasCome) {
    WakeQueue queue;
    queue.push(at(0.5, 1));
    queue.push(at(0.1, 2));
    queue.push(at(0.1, 3));
    EXPECT_EQ(takeDue(queue, 0.05), Tickets{});
    EXPECT_EQ(takeDue(queue, 0.1), (Tickets{2, 3}));  // at its time exactly
    EXPECT_EQ(takeDue(queue, 0.1), Tickets{});
    EXPECT_EQ(takeDue(queue, 0.49), Tickets{});
    EXPECT_EQ(takeDue(queue, 0.51), Tickets{1});
}

TEST(WakeQueue, AnEntryLaterThanNowInThePartlyDueBucketWaitsOn) {
    WakeQueue queue;
    queue.push(at(1.001, 1));  // one bucket of 1/64 s holds both
    queue.push(at(1.010, 2));
    EXPECT_EQ(takeDue(queue, 1.005), Tickets{1});
    EXPECT_EQ(takeDue(queue, 1.005), Tickets{});
    EXPECT_EQ(takeDue(queue, 1.010), Tickets{2});
}

TEST(WakeQueue, AnEntryPushedAfterAScanAtTheSameTimeIsFound) {
    WakeQueue queue;
    queue.push(at(2.5, 1));
    EXPECT_EQ(takeDue(queue, 2.0), Tickets{});
    queue.push(at(1.99, 2));  // already due at the time last scanned
    EXPECT_EQ(takeDue(queue, 2.0), Tickets{2});
}

TEST(WakeQueue, AnEntryDueBeforeTheFirstBucketComesDueAtTheNextScan) {
    // Once the ring has moved on, a wait from before its first bucket belongs in that bucket,
    // not in the slot the earlier bucket had, which the ring reaches again only a minute later.
    WakeQueue queue;
    queue.push(at(30.0, 1));
    EXPECT_EQ(takeDue(queue, 10.0), Tickets{});
    queue.push(at(9.5, 2));
    queue.push(at(10.0 - Frame / 2, 3));
    EXPECT_EQ(takeDue(queue, 10.0 + Frame), (Tickets{2, 3}));
}

TEST(WakeQueue, EntriesBeyondTheRingComeBackWhenItReachesThem) {
    WakeQueue queue;
    queue.push(at(90.0, 1));   // beyond the minute the ring covers
    queue.push(at(200.0, 2));
    queue.push(at(61.0, 3));
    EXPECT_EQ(takeDue(queue, 60.0), Tickets{});
    EXPECT_EQ(takeDue(queue, 89.99), Tickets{3});
    EXPECT_EQ(takeDue(queue, 90.0), Tickets{1});
    EXPECT_EQ(takeDue(queue, 150.0), Tickets{});
    EXPECT_EQ(takeDue(queue, 1000.0), Tickets{2});  // a jump past the whole ring
}

TEST(WakeQueue, AJumpPastTheWholeRingHandsEverythingDue) {
    WakeQueue queue;
    for (std::uint64_t i = 0; i < 100; ++i) queue.push(at(0.7 * static_cast<double>(i), i));
    queue.push(at(std::numeric_limits<double>::infinity(), 100));  // never due
    Tickets all(100);
    for (std::uint64_t i = 0; i < 100; ++i) all[i] = i;
    EXPECT_EQ(takeDue(queue, 500.0), all);
    EXPECT_EQ(takeDue(queue, 1e9), Tickets{});
    queue.push(at(1e9 + 1, 101));  // the ring follows the jump
    EXPECT_EQ(takeDue(queue, 1e9 + 2), Tickets{101});
}

// Frames of 1/60 s against a plain model: every entry is handed in the first scan whose time
// has reached it, never twice, including entries pushed late, early and far ahead.
// A minute of buckets filled and then taken: the storage kept for reuse stays a few buckets', not
// every bucket's the run has ever filled.
TEST(WakeQueue, KeepsABoundedSpareOfTheStorageOfBucketsTakenWhole) {
    WakeQueue queue;
    std::uint64_t ticket = 0;
    for (int round = 0; round < 3; ++round) {
        const double start = 64.0 * round;
        for (int bucket = 0; bucket < 4000; ++bucket) queue.push(at(start + bucket / 64.0 + 0.001, ++ticket));
        for (double now = start; now < start + 64; now += Frame) queue.takeDue(now, [](const WakeQueue::Entry&) {});
        EXPECT_LE(queue.spareBuckets(), 64u);
    }
}

TEST(WakeQueue, AgreesWithAPlainListOverManyFrames) {
    WakeQueue queue;
    std::map<std::uint64_t, double> waiting;
    std::uint64_t seed = 12345, next = 1;
    auto random = [&] {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(seed >> 11) / static_cast<double>(1ull << 53);
    };
    for (int frame = 1; frame <= 6000; ++frame) {
        const double now = frame * Frame;
        for (int i = 0; i < 3; ++i) {
            const double r = random();
            // Mostly a few seconds ahead; some past due, some beyond the ring.
            const double wake = r < 0.1 ? now - random() : r < 0.2 ? now + 60 + 100 * random() : now + 3 * random();
            queue.push(at(wake, next));
            waiting[next++] = wake;
        }
        Tickets expected;
        for (auto entry = waiting.begin(); entry != waiting.end();)
            if (entry->second <= now) {
                expected.push_back(entry->first);
                entry = waiting.erase(entry);
            } else {
                ++entry;
            }
        ASSERT_EQ(takeDue(queue, now), expected) << "at frame " << frame;
    }
}

}  // namespace
}  // namespace velquora
