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
    }
    // Adds a box; its index is the number added before it.
    void add(const Box& box) {
        byLowX_.push_back({box.low.x, static_cast<std::uint32_t>(boxes_.size())});
        boxes_.push_back(box);
        widest_ = std::max(widest_, box.high.x - box.low.x);
    }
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
            const Box& other = boxes_[entry->index];
            if (other.high.x >= box.low.x && other.low.y <= box.high.y && other.high.y >= box.low.y &&
                other.low.z <= box.high.z && other.high.z >= box.low.z)
                visit(entry->index);
        }
    }

private:
    struct Entry {
        float lowX;
        std::uint32_t index;
    };
    std::vector<Box> boxes_;
    std::vector<Entry> byLowX_;
    float widest_ = 0;
};

}  // namespace velquora
