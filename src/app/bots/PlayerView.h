#pragma once
// What a player of a run can see and press: the objects shown on screen, their places and
// texts, and the buttons they can press. Shared by the scenario runner, the autoplay bot and the
// monkey, so that all three press exactly what a player could.

#include "platform/Engine.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquora {

// `name` is an object's name, or, when it holds a '/', the end of its path on a name boundary
// ("winGameImage/restart" matches "Canvas/winGameImage/restart").
bool nameMatches(const SceneObject& object, std::string_view name);

// A button the player sees (shown, under no disabled canvas), enabled and interactable.
bool pressable(SceneObject& object);

// A name asked of a PlayerView (as nameMatches takes it), with its own last part and that part's
// hash worked out once: a name asked every frame is best kept as one.
class ViewName {
public:
    constexpr ViewName(std::string_view name)
        : full_(name), own_(name.substr(name.rfind('/') + 1)), hash_(hashOf(own_)) {}
    constexpr ViewName(const char* name) : ViewName(std::string_view(name)) {}
    ViewName(const std::string& name) : ViewName(std::string_view(name)) {}

    constexpr std::string_view full() const { return full_; }
    // After the last '/'; the whole name when it has none.
    constexpr std::string_view own() const { return own_; }
    constexpr bool wholeName() const { return own_.size() == full_.size(); }
    constexpr std::uint64_t hash() const { return hash_; }

    // Eight bytes a step: names are short.
    static constexpr std::uint64_t hashOf(std::string_view name) {
        constexpr std::uint64_t Mix = 0x9E3779B97F4A7C15u;
        std::uint64_t hash = name.size() * Mix;
        for (std::size_t at = 0; at < name.size(); at += 8) {
            std::uint64_t word = 0;
            for (std::size_t byte = 0; byte < 8 && at + byte < name.size(); ++byte)
                word |= std::uint64_t{static_cast<unsigned char>(name[at + byte])} << (8 * byte);
            hash = (hash ^ word) * Mix;
            hash ^= hash >> 32;
        }
        return hash;
    }

private:
    std::string_view full_, own_;
    std::uint64_t hash_;
};

class PlayerView;

// Names asked together, frame after frame: the objects each could match are looked up once per
// change of the engine's objects rather than at each asking. `names` must outlive the list.
class ViewNameList {
public:
    explicit ViewNameList(std::span<const ViewName> names) : names_(names) {}
    std::span<const ViewName> names() const { return names_; }

private:
    friend class PlayerView;
    std::span<const ViewName> names_;
    // Each name's objects, as the view `lookedUpBy_` held them at `version_`.
    std::vector<std::span<SceneObject* const>> objects_;
    const PlayerView* lookedUpBy_ = nullptr;
    std::optional<std::uint64_t> version_;
};

class PlayerView {
public:
    explicit PlayerView(const Engine& engine) : engine_(engine) {}

    // Every live object `name` matches, in creation order.
    std::vector<SceneObject*> matching(const ViewName& name) const;
    // The first object `name` matches that the player sees; null when none.
    SceneObject* seen(const ViewName& name) const;
    bool sees(const ViewName& name) const { return seen(name) != nullptr; }
    // The place in `list` of its first name whose object the player sees; none when none is seen.
    std::optional<std::size_t> firstSeen(ViewNameList& list) const;
    // The first pressable button `name` matches; null when none.
    SceneObject* button(const ViewName& name) const;
    // The first pressable button the first of `names` that has one matches; null when none.
    SceneObject* button(std::span<const ViewName> names) const;
    // Every pressable button, in creation order; valid until the next call.
    const std::vector<SceneObject*>& buttons() const;
    // Every live object with a trigger volume (shown or not, enabled or not), in creation order;
    // valid until the engine's objects next change.
    const std::vector<SceneObject*>& volumes() const;
    // The text the first seen object `name` matches shows; empty when none.
    std::string text(const ViewName& name) const;
    bool sceneLoaded(const std::string& scene) const;

private:
    // The objects of one name: byName_[first, first + count), in creation order.
    struct NameSlot {
        std::uint64_t hash = 0;
        std::string_view name;  // the objects' own name, unchanged until the next update
        std::uint32_t first = 0, count = 0;
        bool used = false;
    };
    // Gathers the live objects by name, and those with a button or a trigger volume, once the
    // engine's objects have changed since the last time (Engine::objectsVersion): between changes
    // a query costs a lookup, and an object gone since is never reached.
    void update() const {
        if (version_ != engine_.objectsVersion()) rebuild();
    }
    void rebuild() const;
    void gatherPressable(std::vector<SceneObject*>& into) const;
    // The slot for `name`: its own, or the empty one where it would go.
    NameSlot& slotFor(std::string_view name, std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            NameSlot& slot = slots_[at];
            if (!slot.used || (slot.hash == hash && slot.name == name)) return slot;
        }
    }
    // The first live object `name` matches for which `accept` holds; null when none.
    template <class Accept>
    SceneObject* first(const ViewName& name, Accept accept) const;
    // The first of `objects`, those of `name`'s last part, that `name` matches and `accept` takes.
    template <class Accept>
    static SceneObject* firstOf(std::span<SceneObject* const> objects, const ViewName& name, Accept accept);
    // The objects whose own name is `name`'s last part.
    std::span<SceneObject* const> named(const ViewName& name) const;

    const Engine& engine_;
    mutable std::vector<NameSlot> slots_;  // open addressing; a power of two, at most half full
    mutable std::vector<SceneObject*> byName_;
    mutable std::vector<SceneObject*> withButton_;
    mutable std::vector<SceneObject*> withVolume_;
    mutable std::vector<SceneObject*> pressable_;     // what buttons() last found
    mutable std::vector<SceneObject*> pressableNow_;  // button(names)'s own
    mutable std::optional<std::uint64_t> version_;
};

}  // namespace velquora
