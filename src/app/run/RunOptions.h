#pragma once
// How a program run is set up, apart from where its store and its trace live: what every
// program and shell over the game starts a run from.

#include "levelplay/ProgressKeys.h"

#include <string>
#include <utility>
#include <vector>

namespace velquora {

struct RunOptions {
    std::string scene = SceneNames::MainMenu;        // the first scene to load
    std::vector<std::pair<std::string, int>> prefs;  // stored in order before it loads
    int fps = 60;
    int screenWidth = 1280;
};

}  // namespace velquora
