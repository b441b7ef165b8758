#include "app/autoplay/PlayerView.h"

namespace velquora {

bool nameMatches(const SceneObject& object, const std::string& name) {
    const std::size_t lastSlash = name.rfind('/');
    if (lastSlash == std::string::npos) return object.name() == name;
    // The object's own name first: its path is built only when that matches.
    if (name.compare(lastSlash + 1, std::string::npos, object.name()) != 0) return false;
    const std::string path = object.path();
    if (path.size() < name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0) return false;
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

bool pressable(SceneObject& object) {
    const Button* button = object.component<Button>();
    return button && object.visibleToPlayer() && button->enabled && button->interactable;
}

void PlayerView::index() {
    for (auto& [name, objects] : byName_) objects.clear();
    engine_.forEachObject([&](SceneObject& object) { byName_[object.name()].push_back(&object); });
    indexed_ = true;
}

std::vector<SceneObject*> PlayerView::matching(const std::string& name) const {
    std::vector<SceneObject*> found;
    if (indexed_) {
        const auto named = byName_.find(name.substr(name.rfind('/') + 1));
        if (named == byName_.end()) return found;
        for (SceneObject* object : named->second)
            if (nameMatches(*object, name)) found.push_back(object);
        return found;
    }
    engine_.forEachObject([&](SceneObject& object) {
        if (nameMatches(object, name)) found.push_back(&object);
    });
    return found;
}

SceneObject* PlayerView::seen(const std::string& name) const {
    for (SceneObject* object : matching(name))
        if (object->visibleToPlayer()) return object;
    return nullptr;
}

SceneObject* PlayerView::button(const std::string& name) const {
    for (SceneObject* object : matching(name))
        if (pressable(*object)) return object;
    return nullptr;
}

std::vector<SceneObject*> PlayerView::buttons() const {
    std::vector<SceneObject*> found;
    engine_.forEachObject([&](SceneObject& object) {
        if (pressable(object)) found.push_back(&object);
    });
    return found;
}

std::string PlayerView::text(const std::string& name) const {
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
