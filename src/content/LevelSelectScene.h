#pragma once
// The level select "CrazylevelScene": the level buttons "setLevel0" … "setLevel9" in
// "container", the page buttons "FirstMode" and "SecondMode", the overlay "onBoard" and the
// content "start" it reveals.

#include "content/Authoring.h"
#include "platform/Engine.h"

namespace velquora {

// Registered under SceneNames::LevelSelect.
void buildLevelSelectScene(Scene& scene);
// The same scene, noting in `fields` every field the build authored.
void buildLevelSelectSceneNoting(Scene& scene, FieldLog& fields);

}  // namespace velquora
