/*
 * Turns calls on component references into reads and writes of the component structs that scene
 * objects carry. A call starts from the object reference it holds, looks the component up afresh,
 * then copies a member out or changes it in place. When the object or component is missing, a read
 * gives a neutral value and a write does nothing, so scripts need no null checks. The references
 * hold no component pointer, so copies of one reference see the same state. One-shot sounds are
 * also passed on to the engine's sound service.
 */
#include "platform/Components.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace velquora {

// The result is for immediate use: a pointer kept across calls would dangle once the component is
// removed, as PathMoverRef::destroy() does.
template <class C>
C* ComponentRef<C>::get() const {
    SceneObject* object = object_.get();
    return object ? object->component<C>() : nullptr;
}

template <class C>
const C* ComponentRef<C>::peek() const {
    // The pointer to const selects the read-only lookup, which keeps plain reads apart from the
    // access for changes that get() makes.
    const SceneObject* object = object_.get();
    return object ? object->component<C>() : nullptr;
}

// get() and peek() are defined here rather than in the header, so other files can link only to the
// instantiations listed below. A new component type needs its own line, placed after both
// definitions.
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
template class ComponentRef<Camera>;

SplatMap SplatMap::filled(int width, int height, int layers, float weight) {
    SplatMap map;
    // A size of zero or less gives the default 0 × 0 × 0 map, which valid() accepts because it has
    // no weights.
    if (width <= 0 || height <= 0 || layers <= 0) return map;
    map.width = width;
    map.height = height;
    map.layers = layers;
    // The cast comes first so that the whole product is computed in size_t, not int. A 2 × 3 × 4
    // map gets 24 weights, and at(1, 2, 3) reaches the last: (1 × 3 + 2) × 4 + 3 = 23.
    map.weights.assign(static_cast<std::size_t>(width) * height * layers, weight);
    return map;
}

bool SplatMap::valid() const {
    // The signs are tested before the product, since a negative size would turn into a huge
    // unsigned number there.
    return width >= 0 && height >= 0 && layers >= 0 &&
           weights.size() == static_cast<std::size_t>(width) * height * layers;
}

std::string TextRef::text() const { return read(&Text::content); }
void TextRef::setText(const std::string& content) const { write(&Text::content, content); }
void TextRef::append(const std::string& content) const {
    if (auto* text = get()) text->content += content;
}
bool TextRef::bestFit() const { return read(&Text::bestFit); }
void TextRef::setBestFit(bool on) const { write(&Text::bestFit, on); }

// A missing image reads as disabled, although a new Image starts enabled: the fallback is the
// neutral value of the type, not the member's default.
bool ImageRef::enabled() const { return read(&Image::enabled); }
void ImageRef::setEnabled(bool on) const { write(&Image::enabled, on); }
float ImageRef::fillAmount() const { return read(&Image::fillAmount); }
void ImageRef::setFillAmount(float amount) const { write(&Image::fillAmount, clamp01(amount)); }
Sprite ImageRef::sprite() const { return read(&Image::sprite); }
void ImageRef::setSprite(const Sprite& sprite) const { write(&Image::sprite, sprite); }
// The explicit fallback makes a missing image read as zero in all four channels, whatever a
// default Color holds.
Color ImageRef::color() const { return read(&Image::color, Color{0, 0, 0, 0}); }
void ImageRef::setColor(Color color) const { write(&Image::color, color); }
void ImageRef::setAlpha(float alpha) const {
    if (auto* image = get()) image->color.a = alpha;
}

Texture RendererRef::mainTexture(std::size_t index) const {
    auto* renderer = get();
    return renderer && index < renderer->materials.size() ? renderer->materials[index].mainTexture : Texture();
}
void RendererRef::setMainTexture(const Texture& texture, std::size_t index) const {
    auto* renderer = get();
    // An index past the last material is ignored; the list never grows here.
    if (renderer && index < renderer->materials.size()) renderer->materials[index].mainTexture = texture;
}

float CanvasGroupRef::alpha() const { return read(&CanvasGroup::alpha); }
void CanvasGroupRef::setAlpha(float alpha) const { write(&CanvasGroup::alpha, alpha); }

bool CanvasRef::enabled() const { return read(&Canvas::enabled); }
void CanvasRef::setEnabled(bool on) const { write(&Canvas::enabled, on); }

bool ButtonRef::enabled() const { return read(&Button::enabled); }
void ButtonRef::setEnabled(bool on) const { write(&Button::enabled, on); }
bool ButtonRef::interactable() const { return read(&Button::interactable); }
void ButtonRef::setInteractable(bool on) const { write(&Button::interactable, on); }

void AudioSourceRef::playOneShot(const AudioClip& clip, float volumeScale) const {
    auto* source = get();
    if (!source) return;
    ++source->oneShotCount;
    source->lastOneShotClip = clip;
    source->lastOneShotVolumeScale = volumeScale;
    // The volume is clamped again because builders can fill the struct without setVolume(). The
    // scale is used as given: scale 0.5 at volume 0.8 gives 0.4, and a later volume change leaves
    // this record alone.
    source->lastOneShotLoudness = volumeScale * clamp01(source->volume);
    // The object needs no null check, as get() has just found the source through it.
    object_.get()->engine().sound().playOneShot(clip, source->lastOneShotLoudness);
}
float AudioSourceRef::volume() const { return read(&AudioSource::volume); }
void AudioSourceRef::setVolume(float volume) const { write(&AudioSource::volume, clamp01(volume)); }
AudioClip AudioSourceRef::clip() const { return read(&AudioSource::clip); }
bool AudioSourceRef::loop() const { return read(&AudioSource::loop); }
int AudioSourceRef::oneShotCount() const { return read(&AudioSource::oneShotCount); }
float AudioSourceRef::lastOneShotLoudness() const { return read(&AudioSource::lastOneShotLoudness); }

namespace {
// Returns a reference into the animator, so the setters below change the hand's target in place.
IkTarget& ikTarget(Animator& animator, IkGoal goal) {
    return goal == IkGoal::LeftHand ? animator.leftHand : animator.rightHand;
}
}  // namespace

bool AnimatorRef::getBool(const std::string& flag) const {
    auto* animator = get();
    if (!animator) return false;
    // find() leaves the map as it is, where operator[] would add an entry for each flag merely
    // asked about.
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
    // Counts repeats of the same state too, which lastPlayedState alone could not show.
    ++animator->playCount;
}
bool AnimatorRef::enabled() const { return read(&Animator::enabled); }
void AnimatorRef::setEnabled(bool on) const { write(&Animator::enabled, on); }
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
void AnimatorRef::setLookAtPosition(Vec3 position) const { write(&Animator::lookAtPosition, position); }
void AnimatorRef::setLookAtWeight(float weight) const { write(&Animator::lookAtWeight, clamp01(weight)); }

bool TriggerVolumeRef::enabled() const { return read(&TriggerVolume::enabled); }
void TriggerVolumeRef::setEnabled(bool on) const { write(&TriggerVolume::enabled, on); }

bool ColliderRef::enabled() const { return read(&Collider::enabled); }
void ColliderRef::setEnabled(bool on) const { write(&Collider::enabled, on); }

bool PathMoverRef::enabled() const { return read(&PathMover::enabled); }
void PathMoverRef::setEnabled(bool on) const { write(&PathMover::enabled, on); }
// Works on the object, which owns the removal; afterwards this reference and its copies look up
// again and find no mover.
void PathMoverRef::destroy() const {
    if (auto* object = object_.get()) object->remove<PathMover>();
}

bool NavAgentRef::enabled() const { return read(&NavAgent::enabled); }
void NavAgentRef::setEnabled(bool on) const { write(&NavAgent::enabled, on); }
void NavAgentRef::setDestination(Vec3 destination) const { write(&NavAgent::destination, destination); }
// Empty both when no destination is set and when the agent is missing; test the reference itself
// to tell them apart.
std::optional<Vec3> NavAgentRef::destination() const { return read(&NavAgent::destination); }

ObjectRef MinimapRef::target() const { return read(&Minimap::target); }
void MinimapRef::setTarget(const ObjectRef& target) const { write(&Minimap::target, target); }

std::string JoystickRef::name() const { return read(&VirtualJoystick::name); }
ObjectRef JoystickRef::target() const { return read(&VirtualJoystick::target); }
void JoystickRef::setTarget(const ObjectRef& target) const { write(&VirtualJoystick::target, target); }
bool JoystickRef::inputEnabled() const { return read(&VirtualJoystick::inputEnabled); }
void JoystickRef::setInputEnabled(bool on) const { write(&VirtualJoystick::inputEnabled, on); }
void JoystickRef::setPosition(Vec2 position) const { write(&VirtualJoystick::position, position); }
void JoystickRef::setZoneRadius(float radius) const { write(&VirtualJoystick::zoneRadius, radius); }
void JoystickRef::setTouchSize(float size) const { write(&VirtualJoystick::touchSize, size); }
void JoystickRef::setDeadZone(float size) const { write(&VirtualJoystick::deadZone, size); }
float JoystickRef::forwardSpeed() const { return read(&VirtualJoystick::forwardSpeed); }
void JoystickRef::setForwardSpeed(float speed) const { write(&VirtualJoystick::forwardSpeed, speed); }

// Copies all weights on each call, so fetch the map once, edit the copy and hand it back through
// setSplatMap().
SplatMap TerrainRef::splatMap() const { return read(&Terrain::splatMap); }
void TerrainRef::setSplatMap(const SplatMap& map) const {
    auto* terrain = get();
    // A map whose weights do not match its sizes is refused, since at() does no range check and
    // would read past the end.
    if (!terrain || !map.valid()) return;
    const SplatMap& current = terrain->splatMap;
    // Each dimension must match, not just the total: a 2 × 8 × 1 map cannot replace a 4 × 4 × 1
    // one, though both hold 16 weights.
    if (map.width != current.width || map.height != current.height || map.layers != current.layers) return;
    terrain->splatMap = map;
}

}  // namespace velquora
