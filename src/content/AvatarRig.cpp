#include "content/LevelSceneParts.h"
#include "movement/navmeshTest.h"

#include <string>

namespace velquora {

namespace {

constexpr int ShopAvatarCount = 4;

}  // namespace

// One avatar model per shop avatar (the tasks drive the model the shop selected); every
// Character entry is the rig, so the joystick, the minimap, the camera and the tasks all act
// on the same transform.
void buildAvatarRig(const LevelSceneBuild& build) {
    GameManager& gm = build.gm;
    const Author roots = build.roots();

    SceneObject& rig = roots.shownEntry(FIELD(gm, Character));
    const Author models = build.under(rig);
    for (int model = 0; model < ShopAvatarCount; ++model) {
        SceneObject& avatar = models.hidden("avatar" + std::to_string(model));
        avatar.setTag("Player");
        avatar.add(Animator{});
        avatar.add(Collider{.shape = Shape::sphere(0.4f, {0, 0.9f, 0}), .enabled = true});
    }
    SceneObject& destination = roots.shown("Destination");
    destination.setPosition({0, 0, 12});
    rig.add(NavAgent{.speed = 1.5f, .enabled = false, .destination = {}});
    navmeshTest& walkTo = rig.addScript<navmeshTest>();
    walkTo.Destination = destination;
    walkTo.agent = NavAgentRef(rig);
    walkTo.GM = build.self;
    walkTo.setEnabled(false);
    gm.Character.resize(ShopAvatarCount, ObjectRef(rig));
}

}  // namespace velquora
