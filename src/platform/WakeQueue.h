#pragma once
// Sequences waiting for game time, ordered by the time at which they may be due: a ring of
// buckets of 1/64 s for the next minute, and a heap beyond it. Taking what is due costs what is
// due, plus one partly due bucket; at a standstill of game time, nothing.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace velquora {

struct SequenceState;

class WakeQueue {
public:
    struct Entry {
        double wakeTime;
        std::uint64_t startOrder;
        std::uint64_t ticket;
        SequenceState* state;
        std::uint32_t slot;
    };

    void push(const Entry& entry) {
        if (ring_.empty()) ring_.resize(Buckets);
        if (!(entry.wakeTime < windowEnd())) {
            later_.push_back(entry);
            std::push_heap(later_.begin(), later_.end(), wakesLater);
            return;
        }
        std::vector<Entry>& bucket = ring_[slot(std::max(bucketOf(entry.wakeTime), firstBucket_))];
        if (bucket.capacity() == 0 && !spare_.empty()) {  // storage lately used, still in cache
            bucket.swap(spare_.back());
            spare_.pop_back();
        }
        bucket.push_back(entry);
    }

    // Hands every entry whose wake time is at most `now` to `take`, in no particular order.
    template <class Take>
    void takeDue(double now, Take take) {
        if (ring_.empty()) return;
        const std::int64_t target =
            now < windowEnd() ? std::max(bucketOf(now), firstBucket_) : firstBucket_ + std::int64_t{Buckets} - 1;
        const bool unchanged =
            target == firstBucket_ && now == lastScan_ && ring_[slot(target)].size() == keptAtLastScan_;
        if (!unchanged) {
            // Every bucket before the target is due as a whole; the target's rest waits on.
            for (std::int64_t bucket = firstBucket_; bucket <= target; ++bucket) {
                std::vector<Entry>& entries = ring_[slot(bucket)];
                for (const Entry& entry : entries) {
                    if (entry.wakeTime <= now)
                        take(entry);
                    else
                        kept_.push_back(entry);
                }
                entries.clear();
                if (bucket != target && entries.capacity() > 0) keepSpare(entries);
            }
            firstBucket_ = now < windowEnd() ? target : bucketOf(now);
            ring_[slot(firstBucket_)].swap(kept_);
            kept_.clear();
            lastScan_ = now;
            keptAtLastScan_ = ring_[slot(firstBucket_)].size();
        }
        // Entries from beyond the ring whose bucket it now reaches.
        while (!later_.empty() && later_.front().wakeTime < windowEnd()) {
            std::pop_heap(later_.begin(), later_.end(), wakesLater);
            const Entry entry = later_.back();
            later_.pop_back();
            if (entry.wakeTime <= now)
                take(entry);
            else
                push(entry);
        }
    }

    // The buckets' storage kept for reuse; bounded, however many buckets a run has filled.
    std::size_t spareBuckets() const { return spare_.size(); }

private:
    static constexpr double BucketWidth = 1.0 / 64;
    static constexpr std::size_t Buckets = 4096;  // about a minute ahead

    // Spare storage for the buckets to come: enough for what a frame brings due, never all that
    // a long run ever used.
    static constexpr std::size_t MaxSpareBuckets = 64;

    // Keeps the storage of a bucket taken whole for a later one, or frees it when enough is kept.
    void keepSpare(std::vector<Entry>& entries) {
        if (spare_.size() < MaxSpareBuckets)
            spare_.emplace_back().swap(entries);
        else
            std::vector<Entry>().swap(entries);
    }

    static bool wakesLater(const Entry& a, const Entry& b) { return a.wakeTime > b.wakeTime; }
    static std::int64_t bucketOf(double time) {
        constexpr double Limit = 1e15;  // seconds; keeps the bucket number in range
        return static_cast<std::int64_t>(std::floor(std::clamp(time, -Limit, Limit) / BucketWidth));
    }
    static std::size_t slot(std::int64_t bucket) {
        const auto count = static_cast<std::int64_t>(Buckets);
        return static_cast<std::size_t>(((bucket % count) + count) % count);
    }
    double windowEnd() const { return static_cast<double>(firstBucket_ + std::int64_t{Buckets}) * BucketWidth; }

    std::vector<std::vector<Entry>> ring_;  // bucket b in slot b mod Buckets, from firstBucket_ on
    std::int64_t firstBucket_ = 0;
    std::vector<Entry> later_;  // a heap, earliest on top: beyond the ring
    std::vector<Entry> kept_;
    std::vector<std::vector<Entry>> spare_;  // the storage of buckets taken whole, at most MaxSpareBuckets
    double lastScan_ = -std::numeric_limits<double>::infinity();
    std::size_t keptAtLastScan_ = 0;
};

}  // namespace velquora
