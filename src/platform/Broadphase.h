#pragma once
// Which boxes of a set may overlap a given box: the set sorted by the low x of each box, so a
// query looks only at those whose x range can reach it. Used by the physics step to test each
// collider only against the trigger volumes near it.

#include "platform/Math.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace velquora {

class Broadphase {
public:
    struct Box {
        Vec3 low, high;
    };

    // A box around `center` reaching `extent` (or minus it) along each axis, grown a little so
    // that rounding never makes it miss what the exact overlap tests accept. An axis that is not
    // a number spans everything, leaving the decision to the exact test.
    static Box around(Vec3 center, Vec3 extent) {
        auto span = [](float c, float e, float& low, float& high) {
            const float reach = std::abs(e);
            const float pad = (std::abs(c) + reach) * 1e-5f + 1e-5f;
            low = c - reach - pad;
            high = c + reach + pad;
            if (!(low <= high)) {
                low = -std::numeric_limits<float>::infinity();
                high = std::numeric_limits<float>::infinity();
            }
        };
        Box box;
        span(center.x, extent.x, box.low.x, box.high.x);
        span(center.y, extent.y, box.low.y, box.high.y);
        span(center.z, extent.z, box.low.z, box.high.z);
        return box;
    }

    // Empties the set, keeping its storage.
    void clear() {
        boxes_.clear();
        byLowX_.clear();
        widest_ = 0;
        constexpr float Infinity = std::numeric_limits<float>::infinity();
        all_ = {{Infinity, Infinity, Infinity}, {-Infinity, -Infinity, -Infinity}};
    }
    // Adds a box; its index is the number added before it.
    void add(const Box& box) {
        byLowX_.push_back({box.low.x, static_cast<std::uint32_t>(boxes_.size())});
        boxes_.push_back(box);
        widest_ = std::max(widest_, box.high.x - box.low.x);
        all_.low = {std::min(all_.low.x, box.low.x), std::min(all_.low.y, box.low.y), std::min(all_.low.z, box.low.z)};
        all_.high = {std::max(all_.high.x, box.high.x), std::max(all_.high.y, box.high.y),
                     std::max(all_.high.z, box.high.z)};
    }
    // False when `box` lies clear of every box of the set: the query would find none.
    bool mayOverlap(const Box& box) const { return overlap(box, all_); }
    // Once every box has been added, before the queries.
    void sort() {
        std::sort(byLowX_.begin(), byLowX_.end(), [](const Entry& a, const Entry& b) {
            return a.lowX < b.lowX || (a.lowX == b.lowX && a.index < b.index);
        });
    }
    // Hands `visit` the index of every box of the set that overlaps `box`, in no particular order.
    template <class Visit>
    void query(const Box& box, Visit visit) const {
        const float from = box.low.x - widest_;
        auto entry = std::lower_bound(byLowX_.begin(), byLowX_.end(), from,
                                      [](const Entry& e, float x) { return e.lowX < x; });
        for (; entry != byLowX_.end() && entry->lowX <= box.high.x; ++entry) {
            if (overlap(boxes_[entry->index], box)) visit(entry->index);
        }
    }

private:
    static bool overlap(const Box& a, const Box& b) {
        return a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y && b.low.y <= a.high.y &&
               a.low.z <= b.high.z && b.low.z <= a.high.z;
    }

    struct Entry {
        float lowX;
        std::uint32_t index;
    };
    std::vector<Box> boxes_;
    std::vector<Entry> byLowX_;
    float widest_ = 0;
    Box all_{};  // the union of the set's boxes
};

}  // namespace velquora
