#include "cabin/Ikscript.h"
#include "cabin/JoystickEvent.h"
#include "cabin/Person.h"
#include "cabin/ShoppingManager.h"
#include "content/AvatarChoice.h"
#include "content/LevelSceneParts.h"
#include "levelplay/Tags.h"
#include "movement/navmeshTest.h"

#include <string>

namespace velquora {

namespace {

constexpr int ShopAvatarCount = 4;
constexpr float BodyRadius = 0.4f;
constexpr float BodyCentreHeight = 0.9f;

Collider avatarBody() { return Collider{.shape = Shape::sphere(BodyRadius, {0, BodyCentreHeight, 0}), .enabled = true}; }

// One shop avatar's model: its look, its body (which meets the route's checkpoints and finish
// line for its Person; untagged, so no task takes it for the avatar), the avatar scripts, the
// props in its hands and the hand targets they are held by.
void buildAvatarModel(const LevelSceneBuild& build, const Author& models, int index) {
    SceneObject& avatar = models.hidden("avatar" + std::to_string(index));
    avatar.add(Animator{});
    avatar.add(avatarBody());
    const Author parts = build.under(avatar);
    parts.shown("Model").add(Renderer{.materials = {Material{.mainTexture = "avatar" + std::to_string(index)}},
                                      .model = "attendant" + std::to_string(index)});

    SceneObject& rightGrip = parts.shown("RightHandGrip");
    rightGrip.setLocalPosition({0.25f, 1.1f, 0.35f});
    SceneObject& leftGrip = parts.shown("LeftHandGrip");
    leftGrip.setLocalPosition({-0.25f, 1.1f, 0.35f});

    Person& person = avatar.addScript<Person>();
    person.GM = build.self;
    SceneObject& phone = model(parts.hidden("ChildPhone"), "handPhone");
    phone.component<Renderer>()->holds = Renderer::Hold::Phone;
    person.ChildPhone = phone;
    person.ChildParachute = model(parts.hidden("ChildParachute"), "wornParachute");
    // The tray carries the dishes laid on the tray panel.
    SceneObject& tray = model(parts.hidden("ChildTray"), "heldTray");
    Renderer& trayLook = *tray.component<Renderer>();
    trayLook.holds = Renderer::Hold::Carry;
    if (const ShoppingManager* shop = build.gm.SM.get()) trayLook.propsFrom = shop->SelectedFoodPanel;
    person.ChildTray = tray;
    avatar.addScript<JoystickEvent>();
    // A task enables it when the avatar takes a tray or a parachute.
    Ikscript& ik = avatar.addScript<Ikscript>();
    ik.animator = AnimatorRef(avatar);
    ik.rightHandObj = rightGrip;
    ik.LeftHandObj = leftGrip;
    ik.setEnabled(false);
}

}  // namespace

// The rig holds one model per shop avatar, and AvatarChoice makes the selected one the avatar
// whichever child the level shows. Every Character entry is the rig, so the joystick, the
// minimap, the camera and the tasks all act on the same transform. The rig carries the tag
// "Player" and the body the task volumes meet: a task that turns or moves the object that
// entered it turns the one the joystick steers, with the model and the camera on it.
void buildAvatarRig(const LevelSceneBuild& build) {
    GameManager& gm = build.gm;
    const Author roots = build.roots();

    SceneObject& rig = roots.shownEntry(FIELD(gm, Character));
    rig.setTag(Tags::Player);
    rig.add(avatarBody());
    const Author models = build.under(rig);
    for (int model = 0; model < ShopAvatarCount; ++model) buildAvatarModel(build, models, model);
    rig.addScript<AvatarChoice>();

    rig.add(NavAgent{.speed = 1.5f, .enabled = false, .destination = {}});
    navmeshTest& walkTo = rig.addScript<navmeshTest>();
    walkTo.agent = NavAgentRef(rig);
    walkTo.GM = build.self;
    walkTo.setEnabled(false);
    gm.Character.resize(ShopAvatarCount, ObjectRef(rig));
}

}  // namespace velquora
