#include "content/LevelSceneParts.h"

namespace velquora {

void buildCabin(const LevelSceneBuild& build) {
    GameManager& gm = build.gm;
    const Author roots = build.roots();

    SceneObject& plane = roots.hidden(FIELD(gm, Plane));
    const Author cabin = build.under(plane);
    // Cabin walls block the follow camera's line of sight.
    for (float side : {-3.0f, 3.0f}) {
        SceneObject& wall = cabin.shown(side < 0 ? "WallLeft" : "WallRight");
        wall.setLayer(WallLayer);
        wall.setPosition({side, 1.5f, 10});
        wall.add(Collider{.shape = Shape::box({0.2f, 3, 40}), .enabled = true});
    }
    cabin.hidden(FIELD(gm, Parachute));
    cabin.shown(FIELD(gm, Phone));
    cabin.shown(FIELD(gm, Tray));

    roots.hidden(FIELD(gm, ServeMe));
    roots.hidden(FIELD(gm, TutuorialOne));
    roots.hidden(FIELD(gm, TutuorialTwo));
    const Author hint = build.under(roots.hidden(FIELD(gm, TutuorialThree)));
    hint.hidden("Hint");
    hint.hidden("HintClose");
}

}  // namespace velquora
