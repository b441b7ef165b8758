#include "platform/ActiveCamera.h"

#include "platform/Engine.h"

namespace velquora {

SceneObject* activeCamera(const Engine& engine) {
    SceneObject* chosen = nullptr;
    int chosenPriority = 0;
    // Creation order, so a later camera of equal priority wins.
    engine.forEachObject([&](SceneObject& object) {
        const Camera* camera = object.component<Camera>();
        if (!camera || !camera->enabled || !object.shown()) return;
        if (chosen && camera->priority < chosenPriority) return;
        chosen = &object;
        chosenPriority = camera->priority;
    });
    return chosen;
}

}  // namespace velquora
