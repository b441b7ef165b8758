/*
 * Answers name, button and volume queries from an index of the engine's objects, regathered on the
 * next query after the object version changes. Name lookups go through first, which takes the
 * candidates sharing the last path segment, checks the rest of the path and applies the caller's
 * test. Visibility and button state are read at query time, not indexed.
 */
#include "app/autoplay/PlayerView.h"

namespace velquora {

bool nameMatches(const SceneObject& object, const std::string& name) {
    const std::size_t lastSlash = name.rfind('/');
    if (lastSlash == std::string::npos) return object.name() == name;
    // The object's own name first: its path is built only when that matches.
    if (name.compare(lastSlash + 1, std::string::npos, object.name()) != 0) return false;
    const std::string path = object.path();
    if (path.size() < name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0) return false;
    // The match must start the path or follow a slash: in "Canvas/winGameImage/restart" (27
    // characters), "winGameImage/restart" (20) has the slash at index 6 before it, while
    // "GameImage/restart" (17) has 'n' at index 9 and fails.
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

bool pressable(SceneObject& object) {
    const Button* button = object.component<Button>();
    return button && object.visibleToPlayer() && button->enabled && button->interactable;
}

void PlayerView::update() const {
    // version_ starts empty, which equals no number, so the first query gathers.
    if (version_ == engine_.objectsVersion()) return;
    byName_.clear();
    withButton_.clear();
    withVolume_.clear();
    engine_.forEachObject([this](SceneObject& object) {
        byName_[object.name()].push_back(&object);
        if (object.component<Button>()) withButton_.push_back(&object);
        if (object.component<TriggerVolume>()) withVolume_.push_back(&object);
    });
    version_ = engine_.objectsVersion();
}

const std::vector<SceneObject*>* PlayerView::named(const std::string& name) const {
    update();
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole name is the key.
    const auto found = byName_.find(std::string_view(name).substr(name.rfind('/') + 1));
    return found == byName_.end() ? nullptr : &found->second;
}

template <class Accept>
SceneObject* PlayerView::first(const std::string& name, Accept accept) const {
    const std::vector<SceneObject*>* candidates = named(name);
    if (!candidates) return nullptr;
    const bool wholeName = name.find('/') == std::string::npos;  // then every candidate matches
    for (SceneObject* object : *candidates)
        if ((wholeName || nameMatches(*object, name)) && accept(*object)) return object;
    return nullptr;
}

std::vector<SceneObject*> PlayerView::matching(const std::string& name) const {
    std::vector<SceneObject*> found;
    // Refusing each candidate keeps first going to the end, so the matches are collected here and
    // its null result is ignored.
    first(name, [&](SceneObject& object) {
        found.push_back(&object);
        return false;
    });
    return found;
}

SceneObject* PlayerView::seen(const std::string& name) const {
    return first(name, [](const SceneObject& object) { return object.visibleToPlayer(); });
}

SceneObject* PlayerView::button(const std::string& name) const { return first(name, pressable); }

std::vector<SceneObject*> PlayerView::buttons() const {
    update();
    std::vector<SceneObject*> found;
    for (SceneObject* object : withButton_)
        if (pressable(*object)) found.push_back(object);
    return found;
}

const std::vector<SceneObject*>& PlayerView::volumes() const {
    update();
    // This is the cached list itself, which a later query may clear and refill.
    return withVolume_;
}

std::string PlayerView::text(const std::string& name) const {
    SceneObject* object = seen(name);
    // If the first seen match has no Text, the result is empty even when a later match has one.
    const Text* text = object ? object->component<Text>() : nullptr;
    return text ? text->content : std::string();
}

bool PlayerView::sceneLoaded(const std::string& scene) const {
    for (const auto& loaded : engine_.scenes())
        if (loaded->name() == scene) return true;
    return false;
}

}  // namespace velquora
