#pragma once
// The main menu scene "MainMenu": three layers in turn — the privacy notice "PrivacyPolicy"
// (until accepted once), the loading screen "LoadingCanvas" with its bar "fillImage", and the
// main canvas "MainCanvas" with the menu, its overlay "onBoard", the content "start" and the
// exit screen "exitScreen". Buttons are named after the operation they call; "Shop" opens the
// shop scene.

#include "content/Authoring.h"
#include "platform/Engine.h"

namespace velquora {

// Registered under SceneNames::MainMenu.
void buildMainMenuScene(Scene& scene);
// The same scene, noting in `fields` every field the build authored.
void buildMainMenuSceneNoting(Scene& scene, FieldLog& fields);

}  // namespace velquora
