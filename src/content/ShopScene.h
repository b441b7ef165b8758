#pragma once
// The character shop "Shop": the shop script with its avatar models on display, the shop
// camera and its four stops, the main canvas with the carousel, buy and play buttons, the
// purchase confirmation, the not-enough-score screen, a popup and the video-unlock panel.
// Objects a field holds are named after the field ("bikes0", "pos2", "buycar"); the other
// buttons after the operation they call ("buycar/BUYCAR", "unlockpanel/ifVideoWatched").

#include "content/Authoring.h"
#include "platform/Engine.h"

namespace velquora {

// Registered under SceneNames::Shop.
void buildShopScene(Scene& scene);
// The same scene, noting in `fields` every field the build authored.
void buildShopSceneNoting(Scene& scene, FieldLog& fields);

}  // namespace velquora
