#pragma once
// What a player of a run can see and press: the objects shown on screen, their places and
// texts, and the buttons they can press. Shared by the scenario runner, the autoplay bot and the
// monkey, so that all three press exactly what a player could.

#include "platform/Engine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
    // Every live object with a trigger volume (shown or not, enabled or not), in creation order;
    // valid until the engine's objects next change.
    const std::vector<SceneObject*>& volumes() const;
    // The text the first seen object `name` matches shows; empty when none.
    std::string text(const std::string& name) const;
    bool sceneLoaded(const std::string& scene) const;

private:
    // Eight bytes a step: names are short, and every query is hashed.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            constexpr std::uint64_t Mix = 0x9E3779B97F4A7C15u;
            std::uint64_t hash = name.size() * Mix;
            for (std::size_t at = 0; at < name.size(); at += 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, name.data() + at, std::min<std::size_t>(8, name.size() - at));
                hash = (hash ^ word) * Mix;
                hash ^= hash >> 32;
            }
            return static_cast<std::size_t>(hash);
        }
    };
    // Gathers the live objects by name, and those with a button, once the engine's objects have
    // changed since the last time (Engine::objectsVersion): between changes a query costs a
    // lookup, and an object gone since is never reached.
    void update() const;
    // The first live object `name` matches for which `accept` holds; null when none.
    template <class Accept>
    SceneObject* first(const std::string& name, Accept accept) const;
    // The objects named as `name` ends, or null.
    const std::vector<SceneObject*>* named(const std::string& name) const;

    const Engine& engine_;
    mutable std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> byName_;
    mutable std::vector<SceneObject*> withButton_;
    mutable std::vector<SceneObject*> withVolume_;
    mutable std::optional<std::uint64_t> version_;
};

}  // namespace velquora
