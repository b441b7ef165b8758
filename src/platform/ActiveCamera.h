#pragma once
// Which camera a front end shows.

namespace velquora {

class Engine;
class SceneObject;

// Among the enabled cameras on shown objects, the one with the highest priority, ties to the
// last created; null when there is none.
SceneObject* activeCamera(const Engine& engine);

}  // namespace velquora
