/*
 * Both readers share one clamp that only reads the store, so an out-of-range value stays there and
 * is noted again on each read.
 */
#include "levelplay/StoredProgress.h"

#include "levelplay/LevelTable.h"
#include "levelplay/ProgressKeys.h"
#include "platform/PreferenceStore.h"

#include <algorithm>
#include <climits>

namespace velquora {

namespace {

StoredProgress inRange(PreferenceStore& prefs, const char* key, int lowest, int highest) {
    const int stored = prefs.getInt(key);
    // With ten levels, a stored Quest of 12 becomes 9 and carries a note; a stored 9 passes
    // unchanged without one.
    const int value = std::clamp(stored, lowest, highest);
    if (value == stored) return {value, std::nullopt};
    return {value, "Stored \"" + std::string(key) + "\" " + std::to_string(stored) + " is out of range; read as " +
                       std::to_string(value)};
}

}  // namespace

StoredProgress storedQuest(PreferenceStore& prefs) { return inRange(prefs, PrefKeys::Quest, 0, LevelCount - 1); }

StoredProgress storedSavedQuest(PreferenceStore& prefs) { return inRange(prefs, PrefKeys::SavedQuest, 0, INT_MAX); }

}  // namespace velquora
