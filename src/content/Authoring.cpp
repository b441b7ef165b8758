/*
 * Builds scene objects by attaching components to them and handing the same object back, so calls
 * can be nested or chained. Look and layout helpers reuse a component that is already there, while
 * the Author methods create the objects themselves.
 */
#include "content/Authoring.h"

namespace velquora {

SceneObject& bindButton(SceneObject& object, const Operation& op) {
    object.add(Button{.enabled = true, .interactable = true, .onClick = {op.call}});
    return object;
}

SceneObject& place(SceneObject& object, const ScreenRect& landscape, const ScreenRect& portrait) {
    Presentation* look = object.component<Presentation>();
    if (!look) look = &object.add(Presentation{});
    look->landscape = landscape;
    look->portrait = portrait;
    return object;
}

SceneObject& appearance(SceneObject& object, Vec3 size, std::optional<Color> color) {
    Renderer* renderer = object.component<Renderer>();
    if (!renderer) renderer = &object.add(Renderer{});
    // Both values are overwritten: leaving out the colour clears one set earlier, while a model
    // name given through model() stays.
    renderer->size = size;
    renderer->color = color;
    return object;
}

SceneObject& model(SceneObject& object, std::string name) {
    Renderer* renderer = object.component<Renderer>();
    if (!renderer) renderer = &object.add(Renderer{});
    renderer->model = std::move(name);
    return object;
}

TriggerVolume walkInVolume(Vec3 size) {
    // The centre is raised by half the height so the box stands on the object's origin: a height
    // of 2.5 spans y 0 to 2.5.
    return TriggerVolume{.shape = Shape::box(size, {0, size.y / 2, 0}), .enabled = true};
}

SceneObject& taskPoint(SceneObject& object, Vec3 at, Vec3 size) {
    model(object, "taskPoint").setPosition(at);
    object.add(walkInVolume(size));
    return object;
}

SceneObject& Author::shown(const std::string& name) const {
    // Without a parent the object becomes a root of the scene.
    return parent_ ? parent_->addChild(name) : scene_.create(name);
}

SceneObject& Author::hidden(const std::string& name) const {
    SceneObject& object = shown(name);
    object.setActive(false);
    return object;
}

SceneObject& Author::text(const std::string& name, const std::string& content) const {
    SceneObject& object = shown(name);
    object.add(Text{.content = content, .bestFit = false});
    return object;
}

}  // namespace velquora
