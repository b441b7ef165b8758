/*
 * Saves progress: finishing index 2 stores 3 under the given key, and SavedQuest follows only
 * upwards, so replaying an early level never lowers it.
 */
#include "levelplay/CLProgress.h"

#include "levelplay/ProgressKeys.h"
#include "platform/Math.h"
#include "platform/PreferenceStore.h"

namespace velquora {

void CLProgress::updateLevel(const std::string& key, int currentLevel) {
    prefs().setInt(key, addSaturated(currentLevel, 1));
    const int stored = prefs().getInt(key);
    if (prefs().getInt(PrefKeys::SavedQuest) < stored) prefs().setInt(PrefKeys::SavedQuest, stored);
}

void CLProgress::ResetData() { prefs().setInt(PrefKeys::SavedQuest, 0); }

}  // namespace velquora
