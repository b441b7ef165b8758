#include "content/ShopScene.h"

#include "cameras/RotationCamera.h"
#include "shop/gameplay.h"

namespace velquora {

namespace {

// The models stand in a row along x, one stop in front of each; the camera starts behind and
// to the left of the first stop, so its journey to the second is 5 m (2.5 s at speed 2).
constexpr float ModelSpacing = 2.5f;
constexpr float StopHeight = 1.4f;
constexpr float StopDistance = 3.5f;
constexpr Vec3 CameraStart{-0.5f, StopHeight, -7.5f};
constexpr float CameraPitch = 9;  // degrees down
// The turntable circles a point this far in front of the row, so that its circle stays clear
// of the backdrop behind the pedestals.
constexpr float TurntableCentreZ = -1.5f;

// A canvas that starts disabled: its objects are active, and it shows them once enabled.
SceneObject& disabledCanvas(SceneObject& object) {
    object.add(Canvas{.enabled = false});
    return object;
}

void authorShopScene(Scene& scene, FieldLog* fields) {
    const Author roots(scene, fields);

    SceneObject& shopObject = roots.shown("gameplay");
    shopObject.add(AudioSource{.clip = "shop", .loop = true, .volume = 0.5f});
    gameplay& shop = shopObject.addScript<gameplay>();
    const ScriptRef<gameplay> self(shop);
    shop.sound_touch = "click";
    shop.speed = 2;

    const Author showroom = roots.under(model(roots.shown("Showroom"), "showroom"));
    model(showroom.shown("Dressing"), "showroomDressing");
    const auto pedestal = [](int avatar) { return Vec3{ModelSpacing * static_cast<float>(avatar), 0, 0}; };
    const Quat facingTheStops = Quat::fromEuler(0, 180, 0);
    for (int model = 0; model < gameplay::AvatarCount; ++model) {
        SceneObject& bike =
            model == 0 ? showroom.shownEntry(FIELD(shop, bikes)) : showroom.hiddenEntry(FIELD(shop, bikes));
        bike.setPosition(pedestal(model));
        bike.setRotation(facingTheStops);
        bike.add(Animator{});
        velquora::model(bike, "attendant" + std::to_string(model));
        // The carousel shows one avatar at a time: the one on show brings the others onto
        // their pedestals, so that the neighbours beside it stand there too.
        const Author neighbours = showroom.under(bike);
        for (int other = 0; other < gameplay::AvatarCount; ++other) {
            if (other == model) continue;
            SceneObject& neighbour = neighbours.shown("neighbour" + std::to_string(other));
            neighbour.setPosition(pedestal(other));
            neighbour.setRotation(facingTheStops);
            velquora::model(neighbour, "attendant" + std::to_string(other));
        }
    }

    SceneObject& camera = roots.shown(FIELD(shop, cam));
    camera.setPosition(CameraStart);
    camera.setRotation(Quat::fromEuler(CameraPitch, 0, 0));  // the avatar framed whole, mid-screen
    camera.add(Camera{});
    const Author stops = roots.under(roots.shown("CameraStops"));
    int stop = 0;
    for (const Field<ObjectRef> field : {FIELD(shop, pos1), FIELD(shop, pos2), FIELD(shop, pos3), FIELD(shop, pos4)})
        stops.shown(field).setPosition({ModelSpacing * static_cast<float>(stop++), StopHeight, -StopDistance});

    SceneObject& main = roots.shown(FIELD(shop, maincanvas));
    main.add(Canvas{});
    const Author ui = roots.under(main);
    ui.text(FIELD(shop, score), "0");
    const Author priceCard = ui.under(ui.hidden(FIELD(shop, prices)));
    priceCard.text(FIELD(shop, carprice), "FREE");
    priceCard.text(FIELD(shop, unlocktext));
    bindButton(ui.hidden(FIELD(shop, back)), OPERATION(self, backteam));
    bindButton(ui.shown(FIELD(shop, next)), OPERATION(self, nextteam));
    bindButton(ui.hidden(FIELD(shop, buy)), OPERATION(self, bikeselect));
    bindButton(ui.shown(FIELD(shop, play)), OPERATION(self, playlevel));
    ui.button(OPERATION(self, buyflycar));
    ui.shown("ownedBadge");  // says that the avatar on show is the player's
    // The way back to the main menu is the back key's; this button stands for it.
    ui.shown("backKey").add(Button{});

    const Author confirmation = roots.under(disabledCanvas(roots.shown(FIELD(shop, buycar))));
    confirmation.button(OPERATION(self, BUYCAR));
    confirmation.button(OPERATION(self, DNTBUYCAR));
    // Too little score: dismiss, or unlock the avatar by watching a video.
    const Author notEnough = roots.under(disabledCanvas(roots.shown(FIELD(shop, notEnoughscr))));
    notEnough.button(OPERATION(self, OK));
    notEnough.button(OPERATION(self, Unlock));
    roots.under(disabledCanvas(roots.shown(FIELD(shop, popup)))).button(OPERATION(self, popupok));

    // The panel unlocks through a rewarded video only: its reward runs ifVideoWatched, and no
    // button offers the unlock or the re-lock for nothing.
    SceneObject& unlockPanel = roots.hiddenWithButtons(FIELD(shop, unlockpanel),
                                                       {OPERATION(self, watchVideo), OPERATION(self, Notwatch)});
    unlockPanel.add(Canvas{});
    // Behind the open panel the view turns about the row of avatars it unlocks.
    SceneObject& turntable = roots.under(unlockPanel).shown("Turntable");
    turntable.add(Camera{.priority = Camera::CutAwayPriority});
    SceneObject& rowCentre = showroom.shown("RowCentre");
    rowCentre.setPosition({pedestal(gameplay::AvatarCount - 1).x / 2, 0, TurntableCentreZ});
    turntable.addScript<RotationCamera>().playerCar = rowCentre;
}

}  // namespace

void buildShopScene(Scene& scene) { authorShopScene(scene, nullptr); }

void buildShopSceneNoting(Scene& scene, FieldLog& fields) { authorShopScene(scene, &fields); }

}  // namespace velquora
