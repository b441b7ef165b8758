#include "platform/Components.h"

#include "platform/SceneObject.h"

#include <algorithm>

namespace velquora {

template <class C>
C* ComponentRef<C>::get() const {
    SceneObject* object = object_.get();
    return object ? object->component<C>() : nullptr;
}

template class ComponentRef<Text>;
template class ComponentRef<Image>;
template class ComponentRef<Renderer>;
template class ComponentRef<CanvasGroup>;
template class ComponentRef<Canvas>;
template class ComponentRef<Button>;
template class ComponentRef<AudioSource>;
template class ComponentRef<Animator>;
template class ComponentRef<TriggerVolume>;
template class ComponentRef<Collider>;
template class ComponentRef<PathMover>;
template class ComponentRef<NavAgent>;
template class ComponentRef<Minimap>;
template class ComponentRef<VirtualJoystick>;
template class ComponentRef<Terrain>;

SplatMap SplatMap::filled(int width, int height, int layers, float weight) {
    SplatMap map;
    if (width <= 0 || height <= 0 || layers <= 0) return map;
    map.width = width;
    map.height = height;
    map.layers = layers;
    map.weights.assign(static_cast<std::size_t>(width) * height * layers, weight);
    return map;
}

bool SplatMap::valid() const {
    return width >= 0 && height >= 0 && layers >= 0 &&
           weights.size() == static_cast<std::size_t>(width) * height * layers;
}

std::string TextRef::text() const {
    auto* text = get();
    return text ? text->content : std::string();
}
void TextRef::setText(const std::string& content) const {
    if (auto* text = get()) text->content = content;
}
void TextRef::append(const std::string& content) const {
    if (auto* text = get()) text->content += content;
}
bool TextRef::bestFit() const {
    auto* text = get();
    return text && text->bestFit;
}
void TextRef::setBestFit(bool on) const {
    if (auto* text = get()) text->bestFit = on;
}

bool ImageRef::enabled() const {
    auto* image = get();
    return image && image->enabled;
}
void ImageRef::setEnabled(bool on) const {
    if (auto* image = get()) image->enabled = on;
}
float ImageRef::fillAmount() const {
    auto* image = get();
    return image ? image->fillAmount : 0.0f;
}
void ImageRef::setFillAmount(float amount) const {
    if (auto* image = get()) image->fillAmount = clamp01(amount);
}
Sprite ImageRef::sprite() const {
    auto* image = get();
    return image ? image->sprite : Sprite();
}
void ImageRef::setSprite(const Sprite& sprite) const {
    if (auto* image = get()) image->sprite = sprite;
}
Color ImageRef::color() const {
    auto* image = get();
    return image ? image->color : Color{0, 0, 0, 0};
}
void ImageRef::setColor(Color color) const {
    if (auto* image = get()) image->color = color;
}
void ImageRef::setAlpha(float alpha) const {
    if (auto* image = get()) image->color.a = alpha;
}

Texture RendererRef::mainTexture(std::size_t index) const {
    auto* renderer = get();
    return renderer && index < renderer->materials.size() ? renderer->materials[index].mainTexture : Texture();
}
void RendererRef::setMainTexture(const Texture& texture, std::size_t index) const {
    auto* renderer = get();
    if (renderer && index < renderer->materials.size()) renderer->materials[index].mainTexture = texture;
}

float CanvasGroupRef::alpha() const {
    auto* group = get();
    return group ? group->alpha : 0.0f;
}
void CanvasGroupRef::setAlpha(float alpha) const {
    if (auto* group = get()) group->alpha = alpha;
}

bool CanvasRef::enabled() const {
    auto* canvas = get();
    return canvas && canvas->enabled;
}
void CanvasRef::setEnabled(bool on) const {
    if (auto* canvas = get()) canvas->enabled = on;
}

bool ButtonRef::enabled() const {
    auto* button = get();
    return button && button->enabled;
}
void ButtonRef::setEnabled(bool on) const {
    if (auto* button = get()) button->enabled = on;
}
bool ButtonRef::interactable() const {
    auto* button = get();
    return button && button->interactable;
}
void ButtonRef::setInteractable(bool on) const {
    if (auto* button = get()) button->interactable = on;
}

void AudioSourceRef::playOneShot(const AudioClip& clip, float volumeScale) const {
    auto* source = get();
    if (!source) return;
    ++source->oneShotCount;
    source->lastOneShotClip = clip;
    source->lastOneShotVolumeScale = volumeScale;
}
float AudioSourceRef::volume() const {
    auto* source = get();
    return source ? source->volume : 0.0f;
}
void AudioSourceRef::setVolume(float volume) const {
    if (auto* source = get()) source->volume = volume;
}
AudioClip AudioSourceRef::clip() const {
    auto* source = get();
    return source ? source->clip : AudioClip();
}
bool AudioSourceRef::loop() const {
    auto* source = get();
    return source && source->loop;
}
int AudioSourceRef::oneShotCount() const {
    auto* source = get();
    return source ? source->oneShotCount : 0;
}

namespace {
IkTarget& ikTarget(Animator& animator, IkGoal goal) {
    return goal == IkGoal::LeftHand ? animator.leftHand : animator.rightHand;
}
}  // namespace

bool AnimatorRef::getBool(const std::string& flag) const {
    auto* animator = get();
    if (!animator) return false;
    auto found = animator->flags.find(flag);
    return found != animator->flags.end() && found->second;
}
void AnimatorRef::setBool(const std::string& flag, bool value) const {
    if (auto* animator = get()) animator->flags[flag] = value;
}
void AnimatorRef::play(const std::string& state) const {
    auto* animator = get();
    if (!animator) return;
    animator->lastPlayedState = state;
    ++animator->playCount;
}
bool AnimatorRef::enabled() const {
    auto* animator = get();
    return animator && animator->enabled;
}
void AnimatorRef::setEnabled(bool on) const {
    if (auto* animator = get()) animator->enabled = on;
}
void AnimatorRef::setIkPosition(IkGoal goal, Vec3 position) const {
    if (auto* animator = get()) ikTarget(*animator, goal).position = position;
}
void AnimatorRef::setIkRotation(IkGoal goal, Quat rotation) const {
    if (auto* animator = get()) ikTarget(*animator, goal).rotation = rotation;
}
void AnimatorRef::setIkPositionWeight(IkGoal goal, float weight) const {
    if (auto* animator = get()) ikTarget(*animator, goal).positionWeight = clamp01(weight);
}
void AnimatorRef::setIkRotationWeight(IkGoal goal, float weight) const {
    if (auto* animator = get()) ikTarget(*animator, goal).rotationWeight = clamp01(weight);
}
void AnimatorRef::setLookAtPosition(Vec3 position) const {
    if (auto* animator = get()) animator->lookAtPosition = position;
}
void AnimatorRef::setLookAtWeight(float weight) const {
    if (auto* animator = get()) animator->lookAtWeight = clamp01(weight);
}

bool TriggerVolumeRef::enabled() const {
    auto* volume = get();
    return volume && volume->enabled;
}
void TriggerVolumeRef::setEnabled(bool on) const {
    if (auto* volume = get()) volume->enabled = on;
}

bool ColliderRef::enabled() const {
    auto* collider = get();
    return collider && collider->enabled;
}
void ColliderRef::setEnabled(bool on) const {
    if (auto* collider = get()) collider->enabled = on;
}

bool PathMoverRef::enabled() const {
    auto* mover = get();
    return mover && mover->enabled;
}
void PathMoverRef::setEnabled(bool on) const {
    if (auto* mover = get()) mover->enabled = on;
}
void PathMoverRef::destroy() const {
    if (auto* object = object_.get()) object->remove<PathMover>();
}

bool NavAgentRef::enabled() const {
    auto* agent = get();
    return agent && agent->enabled;
}
void NavAgentRef::setEnabled(bool on) const {
    if (auto* agent = get()) agent->enabled = on;
}
void NavAgentRef::setDestination(Vec3 destination) const {
    if (auto* agent = get()) agent->destination = destination;
}
std::optional<Vec3> NavAgentRef::destination() const {
    auto* agent = get();
    return agent ? agent->destination : std::nullopt;
}

ObjectRef MinimapRef::target() const {
    auto* minimap = get();
    return minimap ? minimap->target : ObjectRef();
}
void MinimapRef::setTarget(const ObjectRef& target) const {
    if (auto* minimap = get()) minimap->target = target;
}

std::string JoystickRef::name() const {
    auto* joystick = get();
    return joystick ? joystick->name : std::string();
}
ObjectRef JoystickRef::target() const {
    auto* joystick = get();
    return joystick ? joystick->target : ObjectRef();
}
void JoystickRef::setTarget(const ObjectRef& target) const {
    if (auto* joystick = get()) joystick->target = target;
}
bool JoystickRef::inputEnabled() const {
    auto* joystick = get();
    return joystick && joystick->inputEnabled;
}
void JoystickRef::setInputEnabled(bool on) const {
    if (auto* joystick = get()) joystick->inputEnabled = on;
}
void JoystickRef::setPosition(Vec2 position) const {
    if (auto* joystick = get()) joystick->position = position;
}
void JoystickRef::setZoneRadius(float radius) const {
    if (auto* joystick = get()) joystick->zoneRadius = radius;
}
void JoystickRef::setTouchSize(float size) const {
    if (auto* joystick = get()) joystick->touchSize = size;
}
void JoystickRef::setDeadZone(float size) const {
    if (auto* joystick = get()) joystick->deadZone = size;
}
float JoystickRef::forwardSpeed() const {
    auto* joystick = get();
    return joystick ? joystick->forwardSpeed : 0.0f;
}
void JoystickRef::setForwardSpeed(float speed) const {
    if (auto* joystick = get()) joystick->forwardSpeed = speed;
}

SplatMap TerrainRef::splatMap() const {
    auto* terrain = get();
    return terrain ? terrain->splatMap : SplatMap();
}
void TerrainRef::setSplatMap(const SplatMap& map) const {
    auto* terrain = get();
    if (!terrain || !map.valid()) return;
    const SplatMap& current = terrain->splatMap;
    if (map.width != current.width || map.height != current.height || map.layers != current.layers) return;
    terrain->splatMap = map;
}

}  // namespace velquora
