#include "app/bots/PlayerView.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace velquora {

namespace {

// Whether the object's path ends in `suffix` on a name boundary (the whole path, or a '/' before
// it); read from the end up the parent chain, without building the path.
bool pathEndsIn(const SceneObject& object, std::string_view suffix) {
    std::size_t left = suffix.size();  // not yet matched, from the end
    for (const SceneObject* node = &object; node; node = node->parent()) {
        const std::string& name = node->name();
        for (std::size_t at = name.size(); at > 0; --at) {
            if (left == 0) return name[at - 1] == '/';
            if (name[at - 1] != suffix[left - 1]) return false;
            --left;
        }
        if (node->parent()) {  // the '/' before this name
            if (left == 0) return true;
            if (suffix[left - 1] != '/') return false;
            --left;
        }
    }
    return left == 0;
}

}  // namespace

bool nameMatches(const SceneObject& object, std::string_view name) {
    const std::size_t lastSlash = name.rfind('/');
    if (lastSlash == std::string_view::npos) return object.name() == name;
    // The object's own name first, then its path.
    return name.substr(lastSlash + 1) == object.name() && pathEndsIn(object, name);
}

namespace {

bool seenByPlayer(const SceneObject& object) { return object.visibleToPlayer(); }

}  // namespace

bool pressable(SceneObject& object) {
    const Button* button = object.component<Button>();
    return button && object.visibleToPlayer() && button->enabled && button->interactable;
}

void PlayerView::rebuild() const {
    byName_.clear();
    withButton_.clear();
    withVolume_.clear();
    engine_.forEachObject([this](SceneObject& object) {
        byName_.push_back(&object);
        if (object.component<Button>()) withButton_.push_back(&object);
        if (std::as_const(object).component<TriggerVolume>()) withVolume_.push_back(&object);
    });
    slots_.assign(std::bit_ceil(std::max<std::size_t>(16, 2 * byName_.size())), NameSlot{});
    // Count each name's objects, give each name its run, then fill the runs in creation order.
    const std::vector<SceneObject*> objects = byName_;
    for (const SceneObject* object : objects) {
        const std::uint64_t hash = ViewName::hashOf(object->name());
        NameSlot& slot = slotFor(object->name(), hash);
        slot.hash = hash;
        slot.name = object->name();
        slot.used = true;
        ++slot.count;
    }
    std::uint32_t next = 0;
    for (NameSlot& slot : slots_) {
        slot.first = next;
        next += slot.count;
        slot.count = 0;
    }
    for (SceneObject* object : objects) {
        NameSlot& slot = slotFor(object->name(), ViewName::hashOf(object->name()));
        byName_[slot.first + slot.count++] = object;
    }
    version_ = engine_.objectsVersion();
}

std::span<SceneObject* const> PlayerView::named(const ViewName& name) const {
    update();
    const NameSlot& slot = slotFor(name.own(), name.hash());
    return {byName_.data() + slot.first, slot.count};
}

template <class Accept>
SceneObject* PlayerView::firstOf(std::span<SceneObject* const> objects, const ViewName& name, Accept accept) {
    for (SceneObject* object : objects)  // when the name is whole, every one matches
        if ((name.wholeName() || nameMatches(*object, name.full())) && accept(*object)) return object;
    return nullptr;
}

template <class Accept>
SceneObject* PlayerView::first(const ViewName& name, Accept accept) const {
    return firstOf(named(name), name, accept);
}

std::vector<SceneObject*> PlayerView::matching(const ViewName& name) const {
    std::vector<SceneObject*> found;
    first(name, [&](SceneObject& object) {
        found.push_back(&object);
        return false;
    });
    return found;
}

SceneObject* PlayerView::seen(const ViewName& name) const { return first(name, seenByPlayer); }

std::optional<std::size_t> PlayerView::firstSeen(ViewNameList& list) const {
    update();
    if (list.lookedUpBy_ != this || list.version_ != version_) {
        list.objects_.clear();
        for (const ViewName& name : list.names_) list.objects_.push_back(named(name));
        list.lookedUpBy_ = this;
        list.version_ = version_;
    }
    for (std::size_t at = 0; at < list.names_.size(); ++at)
        if (firstOf(list.objects_[at], list.names_[at], seenByPlayer)) return at;
    return std::nullopt;
}

SceneObject* PlayerView::button(const ViewName& name) const { return first(name, pressable); }

SceneObject* PlayerView::button(std::span<const ViewName> names) const {
    // Few names cost a lookup each; many cost less as one pass over the buttons the player can
    // press, which are few. Both find the same button: the pressable ones stay in creation order.
    constexpr std::size_t LookupsAtMost = 4;
    if (names.size() <= LookupsAtMost) {
        for (const ViewName& name : names)
            if (SceneObject* found = button(name)) return found;
        return nullptr;
    }
    gatherPressable(pressableNow_);
    for (const ViewName& name : names)
        for (SceneObject* object : pressableNow_)
            if (object->name() == name.own() && (name.wholeName() || nameMatches(*object, name.full()))) return object;
    return nullptr;
}

void PlayerView::gatherPressable(std::vector<SceneObject*>& into) const {
    update();
    into.clear();
    for (SceneObject* object : withButton_)
        if (pressable(*object)) into.push_back(object);
}

const std::vector<SceneObject*>& PlayerView::buttons() const {
    gatherPressable(pressable_);
    return pressable_;
}

const std::vector<SceneObject*>& PlayerView::volumes() const {
    update();
    return withVolume_;
}

std::string PlayerView::text(const ViewName& name) const {
    SceneObject* object = seen(name);
    const Text* text = object ? object->component<Text>() : nullptr;
    return text ? text->content : std::string();
}

bool PlayerView::sceneLoaded(const std::string& scene) const {
    for (const auto& loaded : engine_.scenes())
        if (loaded->name() == scene) return true;
    return false;
}

}  // namespace velquora
