#pragma once
// Which boxes of a set may overlap a given box: the set sorted by the low x of each box, so a
// query looks only at those whose x range can reach it. The physics world tests each collider
// only against the trigger volumes near it, and each ray or move only against the colliders
// near it.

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
            spanAllUnlessOrdered(low, high);
        };
        Box box;
        span(center.x, extent.x, box.low.x, box.high.x);
        span(center.y, extent.y, box.low.y, box.high.y);
        span(center.z, extent.z, box.low.z, box.high.z);
        return box;
    }
    // The box spanning `a` and `b`, grown by `grow` (at least 0) along each axis and a little
    // more, as `around` grows its boxes.
    static Box spanning(Vec3 a, Vec3 b, Vec3 grow) {
        auto span = [](float p, float q, float g, float& low, float& high) {
            low = std::min(p, q) - g;
            high = std::max(p, q) + g;
            const float pad = (std::abs(low) + std::abs(high)) * 1e-5f + 1e-5f;
            low -= pad;
            high += pad;
            if (p != p || q != q) low = high = std::numeric_limits<float>::quiet_NaN();  // min and max drop it
            spanAllUnlessOrdered(low, high);
        };
        Box box;
        span(a.x, b.x, grow.x, box.low.x, box.high.x);
        span(a.y, b.y, grow.y, box.low.y, box.high.y);
        span(a.z, b.z, grow.z, box.low.z, box.high.z);
        return box;
    }

    // Empties the set, keeping its storage.
    void clear() {
        boxes_.clear();
        byLowX_.clear();
        positionOf_.clear();
        widest_ = 0;
        constexpr float Infinity = std::numeric_limits<float>::infinity();
        all_ = {{Infinity, Infinity, Infinity}, {-Infinity, -Infinity, -Infinity}};
    }
    // Adds a box; its index is the number added before it.
    void add(const Box& box) {
        byLowX_.push_back({box.low.x, static_cast<std::uint32_t>(boxes_.size())});
        boxes_.push_back(box);
        grow(box);
    }
    // False when `box` lies clear of every box of the set: the query would find none.
    bool mayOverlap(const Box& box) const { return overlap(box, all_); }
    // Once every box has been added, before the queries.
    void sort() {
        std::sort(byLowX_.begin(), byLowX_.end(), before);
        positionOf_.resize(byLowX_.size());
        for (std::size_t at = 0; at < byLowX_.size(); ++at) positionOf_[byLowX_[at].index] = at;
    }
    // Replaces box `index`, keeping the set in order: in time linear in how far it moves in
    // that order, which is little for a body that moves a little.
    void move(std::size_t index, const Box& box) {
        boxes_[index] = box;
        grow(box);  // the bounds of the set only grow: a query may look a little further
        std::size_t at = positionOf_[index];
        byLowX_[at].lowX = box.low.x;
        for (; at > 0 && before(byLowX_[at], byLowX_[at - 1]); --at) swapEntries(at, at - 1);
        for (; at + 1 < byLowX_.size() && before(byLowX_[at + 1], byLowX_[at]); ++at) swapEntries(at, at + 1);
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
    struct Entry {
        float lowX;
        std::uint32_t index;
    };

    static void spanAllUnlessOrdered(float& low, float& high) {
        if (low <= high) return;
        low = -std::numeric_limits<float>::infinity();
        high = std::numeric_limits<float>::infinity();
    }
    static bool before(const Entry& a, const Entry& b) {
        return a.lowX < b.lowX || (a.lowX == b.lowX && a.index < b.index);
    }
    void swapEntries(std::size_t a, std::size_t b) {
        std::swap(byLowX_[a], byLowX_[b]);
        positionOf_[byLowX_[a].index] = a;
        positionOf_[byLowX_[b].index] = b;
    }
    void grow(const Box& box) {
        widest_ = std::max(widest_, box.high.x - box.low.x);
        all_.low = {std::min(all_.low.x, box.low.x), std::min(all_.low.y, box.low.y), std::min(all_.low.z, box.low.z)};
        all_.high = {std::max(all_.high.x, box.high.x), std::max(all_.high.y, box.high.y),
                     std::max(all_.high.z, box.high.z)};
    }
    static bool overlap(const Box& a, const Box& b) {
        return a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y && b.low.y <= a.high.y &&
               a.low.z <= b.high.z && b.low.z <= a.high.z;
    }

    std::vector<Box> boxes_;
    std::vector<Entry> byLowX_;
    std::vector<std::size_t> positionOf_;  // each box's place in byLowX_, once sorted
    float widest_ = 0;
    Box all_{};  // the union of the set's boxes
};

}  // namespace velquora
