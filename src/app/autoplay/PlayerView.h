#pragma once
// What a player of a run can see and press: the objects shown on screen, their places and
// texts, and the buttons they can press. Shared by the scenario runner, the autoplay bot and the
// monkey, so that all three press exactly what a player could.

#include "platform/Engine.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace velquora {

// `name` is an object's name, or, when it holds a '/', the end of its path on a name boundary
// ("winGameImage/restart" matches "Canvas/winGameImage/restart").
bool nameMatches(const SceneObject& object, const std::string& name);

// A button the player sees (shown, under no disabled canvas), enabled and interactable.
bool pressable(SceneObject& object);

class PlayerView {
public:
    explicit PlayerView(const Engine& engine) : engine_(engine) {}

    // Every live object `name` matches, in creation order.
    std::vector<SceneObject*> matching(const std::string& name) const;
    // The first object `name` matches that the player sees; null when none.
    SceneObject* seen(const std::string& name) const;
    bool sees(const std::string& name) const { return seen(name) != nullptr; }
    // The first pressable button `name` matches; null when none.
    SceneObject* button(const std::string& name) const;
    // Every pressable button, in creation order.
    std::vector<SceneObject*> buttons() const;
    // The text the first seen object `name` matches shows; empty when none.
    std::string text(const std::string& name) const;
    bool sceneLoaded(const std::string& scene) const;

    // Indexes the live objects by name, for the lookups until forget(). Only between two frames:
    // a destroy waits for the next frame then, so every indexed object stays alive (an object a
    // click creates meanwhile is found once indexed again).
    void index();
    void forget() { indexed_ = false; }

private:
    const Engine& engine_;
    // Kept between indexings, its lists emptied, so that indexing each frame allocates little.
    std::unordered_map<std::string, std::vector<SceneObject*>> byName_;
    bool indexed_ = false;
};

}  // namespace velquora
