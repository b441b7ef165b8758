#pragma once
// The level scene: the level controller and everything its fields point at, the ten level
// roots with their task queues, the avatar rig, the cameras and the panels with their buttons.
// Every object a field holds is named after that field ("winGameImage", "timeLeft",
// "okButton"), list entries after the field and their index ("levels0", "LevelPositions3",
// "Character0"), and each panel button after the operation it calls ("winGameImage/restart").

#include "content/Authoring.h"
#include "levelplay/ProgressKeys.h"
#include "platform/Engine.h"

namespace velquora {

void buildLevelScene(Scene& scene);
// The same scene, noting in `fields` every field the build authored.
void buildLevelSceneNoting(Scene& scene, FieldLog& fields);

}  // namespace velquora
