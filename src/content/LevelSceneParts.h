#pragma once
// The parts of the level scene, one builder per concern, in the order the scene builds them.

#include "content/Authoring.h"
#include "levelplay/GameManager.h"

namespace velquora {

// What every part of the level scene authors for: the level controller and the log of the
// fields authored.
struct LevelSceneBuild {
    Scene& scene;
    GameManager& gm;
    ScriptRef<GameManager> self;
    FieldLog* fields;

    Author roots() const { return Author(scene, fields); }
    Author under(SceneObject& parent) const { return Author(parent, fields); }
};

// The cabin walls' layer: only they pull the follow camera in.
inline constexpr int WallLayer = 8;
// The bodies of the seated people outside the seat rows (the pilots): as solid to the
// attendant as the walls, but they do not pull the follow camera in.
inline constexpr int PeopleLayer = 9;

// The heads-up display and task buttons on `canvas`.
void buildHud(const LevelSceneBuild& build, SceneObject& canvas);
// The panels and overlays on `canvas`, each with its buttons.
void buildPanels(const LevelSceneBuild& build, SceneObject& canvas);
// The play camera, the cut-scene cameras and the tour cameras.
void buildCameras(const LevelSceneBuild& build);
// The shots that aim at what the scene holds, once it holds it: the tour's looks, the time-up
// camera circling the attendant and the cut scenes' looks at the aircraft.
void buildShots(const LevelSceneBuild& build);
// The avatar rig with its avatar models and the walk-through's destination.
void buildAvatarRig(const LevelSceneBuild& build);
// The ten level roots with their content, and their start poses.
void buildLevels(const LevelSceneBuild& build);
// The aircraft and its fittings, the serve-point template and the tutorial objects.
void buildCabin(const LevelSceneBuild& build);
// The structure every level stands in (CabinLayout.h): terminal, jet bridge, fuselage walls and
// seats, the side door, and the scenery on the apron.
void buildLayout(const LevelSceneBuild& build);
// The level-1 walkthrough TutuorialOne on `canvas`: its cards, close control and start card; the
// skip control closes it too.
void buildWalkthrough(const LevelSceneBuild& build, SceneObject& canvas);

}  // namespace velquora
