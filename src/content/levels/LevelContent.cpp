#include "content/levels/LevelContent.h"

namespace velquora {

SceneObject& LevelContent::addTaskQueue() const { return author().shown("TaskQueue"); }

SceneObject& LevelContent::addCutSceneSet() const {
    SceneObject& set = author().shown("CutSceneSet" + std::to_string(level));
    set.add(Animator{});
    build.under(set).shown("CutSceneCamera").setPosition({0, 3, -12});
    return set;
}

}  // namespace velquora
