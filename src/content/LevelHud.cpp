#include "content/LevelSceneParts.h"

namespace velquora {

void buildHud(const LevelSceneBuild& build, SceneObject& canvas) {
    GameManager& gm = build.gm;
    const ScriptRef<GameManager>& self = build.self;
    const Author ui = build.under(canvas);

    ui.under(ui.hidden(FIELD(gm, DialogBox))).text(FIELD(gm, DialogText));
    ui.hidden(FIELD(gm, Hitted));
    bindButton(ui.hidden(FIELD(gm, infoBtn)), OPERATION(self, Info));

    ui.hidden(FIELD(gm, JoyStick))
        .add(VirtualJoystick{.name = "Move_Turn_Joystick",
                             .target = {},
                             .inputEnabled = true,
                             .position = {200, 160},
                             .zoneRadius = 110,
                             .touchSize = 60,
                             .deadZone = 20,
                             .forwardSpeed = 2.3f,
                             .turnSpeed = 120,
                             .walls = layerBit(WallLayer),
                             .bodyRadius = 0.3f});
    ui.shown(FIELD(gm, map)).add(Minimap{});

    // The three sliding food panels.
    for (const Field<ObjectRef> field : {FIELD(gm, openMenuBtn), FIELD(gm, openOrderbtn), FIELD(gm, openSelectedBtn)}) {
        SceneObject& panel = ui.hidden(field);
        panel.add(Animator{});
        panel.add(Button{});
    }

    bindButton(ui.hidden(FIELD(gm, pauseButton)), OPERATION(self, pauseMenu));
    bindButton(ui.hidden(FIELD(gm, RunFast)), OPERATION(self, RunPlayer));
    ui.text(FIELD(gm, Score), "0 Score");
    ui.text(FIELD(gm, ScoreText), "0");
    ui.hidden(FIELD(gm, ScoreBar));
    ui.hidden(FIELD(gm, skiptut));
    ui.under(ui.hidden(FIELD(gm, timerBackImage))).text(FIELD(gm, timeLeft), "00:00");
    ui.hidden(FIELD(gm, TrackOut));
    ui.hidden(FIELD(gm, tutorialBtn));
    ui.hidden(FIELD(gm, BeltBtn));
    ui.hidden(FIELD(gm, Belt2Btn));
    bindButton(ui.hidden(FIELD(gm, phoneBtn)), OPERATION(self, planeCall));
    ui.hidden(FIELD(gm, PickBtn));
}

}  // namespace velquora
