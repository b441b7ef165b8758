#pragma once
// The members of one frame phase (scripts with a hook, shown objects with a component), kept in
// creation order by serial, so a phase walks only what takes part in it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velquora {

template <class T>
class OrderedRegistry {
public:
    struct Entry {
        std::uint64_t serial;
        T* item;  // null once removed, until the next compaction
    };

    void insert(std::uint64_t serial, T& item) {
        ++changes_;
        if (entries_.empty() || entries_.back().serial < serial) {
            entries_.push_back({serial, &item});  // the usual case: the newest member
            return;
        }
        auto found = position(serial);
        if (found != entries_.end() && found->serial == serial) {
            if (!found->item) --removed_;
            found->item = &item;
            return;
        }
        entries_.insert(found, {serial, &item});
        ++shifts_;
    }

    void erase(std::uint64_t serial) {
        // The member being visited is the one a visit most often takes out.
        if (visiting_ < entries_.size() && entries_[visiting_].serial == serial) {
            if (entries_[visiting_].item) {
                entries_[visiting_].item = nullptr;
                ++removed_;
                ++changes_;
            }
            return;
        }
        auto found = position(serial);
        if (found == entries_.end() || found->serial != serial || !found->item) return;
        found->item = nullptr;
        ++removed_;
        ++changes_;
    }

    // Visits the members in serial order. A visit may add or remove members: one removed before
    // its turn is skipped, one added after the current serial is visited in its turn.
    template <class Visit>
    void forEach(Visit visit) {
        std::size_t i = 0;
        while (i < entries_.size()) {
            const Entry entry = entries_[i];
            if (!entry.item) {
                ++i;
                continue;
            }
            const std::uint64_t shiftsBefore = shifts_;
            visiting_ = i;
            visit(*entry.item);
            if (shifts_ == shiftsBefore)
                ++i;
            else
                i = static_cast<std::size_t>(position(entry.serial + 1) - entries_.begin());
        }
        visiting_ = NotVisiting;
    }

    // Drops removed entries once they make up half the list; never during forEach.
    void compact() {
        if (removed_ * 2 <= entries_.size()) return;
        std::erase_if(entries_, [](const Entry& entry) { return !entry.item; });
        removed_ = 0;
        ++shifts_;
        ++changes_;
    }

    // Entries by position, removed ones included (their item is null).
    std::size_t slots() const { return entries_.size(); }
    T* at(std::size_t slot) const { return entries_[slot].item; }
    // Counts the changes of the members and of their slots: what was kept by slot at another
    // count may be out of date.
    std::uint64_t changes() const { return changes_; }

private:
    typename std::vector<Entry>::iterator position(std::uint64_t serial) {
        return std::lower_bound(entries_.begin(), entries_.end(), serial,
                                [](const Entry& entry, std::uint64_t key) { return entry.serial < key; });
    }

    static constexpr std::size_t NotVisiting = static_cast<std::size_t>(-1);

    std::vector<Entry> entries_;
    std::size_t removed_ = 0;
    std::size_t visiting_ = NotVisiting;
    // Counts insertions that moved later entries, so forEach can find its place again.
    std::uint64_t shifts_ = 0;
    std::uint64_t changes_ = 0;
};

}  // namespace velquora
