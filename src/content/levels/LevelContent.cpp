/*
 * Creates the root children that level builders share, a task queue and a cut scene set with its
 * own camera; call order decides which comes first.
 */
#include "content/levels/LevelContent.h"

namespace velquora {

SceneObject& LevelContent::addTaskQueue() const { return author().shown("TaskQueue"); }

SceneObject& LevelContent::addCutSceneSet() const {
    SceneObject& set = author().shown("CutSceneSet" + std::to_string(level));
    set.add(Animator{});
    SceneObject& camera = build.under(set).shown("CutSceneCamera");
    camera.setPosition({0, 3, -12});
    camera.add(Camera{.priority = Camera::CutAwayPriority});
    return set;
}

}  // namespace velquora
