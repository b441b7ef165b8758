/*
 * Finds the camera to show in one pass over the engine's objects.
 */
#include "platform/ActiveCamera.h"

#include "platform/Engine.h"

namespace velquora {

void CameraChoice::consider(SceneObject& object) {
    const Camera* camera = object.component<Camera>();
    if (!camera || !camera->enabled || !object.shown()) return;
    // The chosen_ test lets a first candidate of priority -1 win over the initial priority_ of 0.
    if (chosen_ && camera->priority < priority_) return;
    chosen_ = &object;
    priority_ = camera->priority;
}

SceneObject* activeCamera(const Engine& engine) {
    CameraChoice choice;
    engine.forEachObject([&](SceneObject& object) { choice.consider(object); });
    return choice.chosen();
}

}  // namespace velquora
