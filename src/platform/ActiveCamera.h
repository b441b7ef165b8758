#pragma once
// Which camera a front end shows.

namespace velquora {

class Engine;
class SceneObject;

// The rule, one object at a time in creation order: among the enabled cameras on shown
// objects, the one with the highest priority, ties to the last created.
class CameraChoice {
public:
    void consider(SceneObject& object);
    // Null when no object considered was a candidate.
    SceneObject* chosen() const { return chosen_; }

private:
    SceneObject* chosen_ = nullptr;
    int priority_ = 0;
};

// The camera CameraChoice picks among every object of the engine; null when there is none.
SceneObject* activeCamera(const Engine& engine);

}  // namespace velquora
