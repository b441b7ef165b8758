#pragma once
// The loading scene "Loading": its loader adds the level scene on top of it and hides the
// loading display "loadobj" when the level scene is ready.

#include "levelplay/ProgressKeys.h"
#include "platform/Engine.h"

namespace velquora {

// Registered under SceneNames::Loading.
void buildLoadingScene(Scene& scene);

}  // namespace velquora
