#include "cabin/FoodKitchen.h"
#include "cabin/ServeMe.h"
#include "content/CabinLayout.h"
#include "content/Dishes.h"
#include "content/LevelSceneParts.h"
#include "guidance/TutorialThree.h"

#include <string>

namespace velquora {

namespace {

// The galley across the cabin's tail end: the zone in which the menu panel is offered, and
// the tray standing at its back.
void buildGalley(const LevelSceneBuild& build, const Author& cabin) {
    GameManager& gm = build.gm;
    constexpr float depth = layout::WashroomDoorZ - layout::GalleyZ;
    SceneObject& galley = taskPoint(cabin.shown("FoodKitchen"), {0, 0, layout::GalleyZ + depth / 2},
                                    {2 * layout::CabinHalfWidth, 2.5f, depth});
    galley.addScript<FoodKitchen>().GM = build.self;
    model(cabin.shown(FIELD(gm, Tray)), "tray").setPosition({-1.2f, 1, layout::WashroomDoorZ - 0.5f});
}

// The serve point the order confirm copies: it stands active inside a hidden holder, so its
// copies, made at the scene's root, are active and work where they are put, while the
// template itself takes no part in play. One picture per dish for its board.
void buildServePointTemplate(const LevelSceneBuild& build) {
    GameManager& gm = build.gm;
    SceneObject& servePoint =
        model(build.under(build.roots().hidden("Templates")).shown(FIELD(gm, ServeMe)), "servePoint");
    servePoint.add(TriggerVolume{.shape = Shape::box({1, 2.5f, 1}, {0, 1.25f, 0}), .enabled = true});
    SceneObject& board = build.under(servePoint).shown("objPic");
    // Just above the attendant's cap, below the play camera's eye.
    board.setLocalPosition({0, 2.0f, 0});
    board.add(Renderer{.materials = {Material{}}, .model = "dishBoard"});
    ServeMe& serve = servePoint.addScript<ServeMe>();
    serve.SM = gm.SM;
    serve.GM = build.self;
    serve.objPic = board;
    for (const char* dish : dishes::Menu) gm.MyObj.push_back({.foodpics = std::string(dish) + "Picture", .name = dish});
}

}  // namespace

void buildCabin(const LevelSceneBuild& build) {
    GameManager& gm = build.gm;
    const Author roots = build.roots();

    SceneObject& plane = model(roots.hidden(FIELD(gm, Plane)), "gateAircraft");
    // The cabin's walls are part of the layout (Layout.cpp), standing in every level.
    const Author cabin = build.under(plane);
    // The cabin phone on the vestibule's right-hand wall, beside the cockpit door, where the
    // phone points stand.
    model(cabin.shown(FIELD(gm, Phone)), "wallPhone")
        .setPosition({layout::CabinHalfWidth - 0.1f, 1.2f, layout::WallPhoneZ});
    buildGalley(build, cabin);

    buildServePointTemplate(build);
    roots.hidden(FIELD(gm, TutuorialTwo));
    SceneObject& hintOverlay = roots.hidden(FIELD(gm, TutuorialThree));
    hintOverlay.addScript<TutorialThree>();
    const Author hint = build.under(hintOverlay);
    hint.hidden("Hint");
    bindButton(hint.hidden("T3Done"), OPERATION(build.self, T3Done));
}

}  // namespace velquora
