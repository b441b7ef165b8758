#pragma once
// The progress keys read into their ranges, so that no stored value locks the game: a store
// edited by hand or damaged may hold any integer. A value outside its range reads as the nearest
// valid one, with a line that says so for the trace.

#include <optional>
#include <string>

namespace velquora {

class PreferenceStore;

struct StoredProgress {
    int value = 0;
    std::optional<std::string> note;  // what was read instead, when the stored value was out of range
};

// "Quest": the index of the level the next level scene plays, 0 to LevelCount - 1.
StoredProgress storedQuest(PreferenceStore& prefs);
// "SavedQuest": the highest unlocked level index, at least 0, so that level index 0 is always
// open (above the last index every level is open, as a reward past the last level leaves it).
StoredProgress storedSavedQuest(PreferenceStore& prefs);

}  // namespace velquora
