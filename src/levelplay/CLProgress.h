#pragma once
// Records a finished level in the preference store. Sits on the level controller's object.

#include "platform/Script.h"

#include <string>

namespace velquora {

class CLProgress : public Script<CLProgress> {
public:
    // Stores `currentLevel` + 1 under `key` and raises "SavedQuest" to it when lower.
    void updateLevel(const std::string& key, int currentLevel);
    // Stores 0 under "SavedQuest".
    void ResetData();
};

}  // namespace velquora
