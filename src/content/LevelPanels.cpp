#include "content/LevelSceneParts.h"

namespace velquora {

void buildPanels(const LevelSceneBuild& build, SceneObject& canvas) {
    GameManager& gm = build.gm;
    const ScriptRef<GameManager>& self = build.self;
    Author ui = build.under(canvas);

    Author carDamage = ui.under(ui.hidden(FIELD(gm, carDamageBackground)));
    carDamage.button(OPERATION(self, restart));
    carDamage.button(OPERATION(self, Home));

    SceneObject& fade = ui.hidden(FIELD(gm, f_image));
    fade.add(Image{.enabled = false, .fillAmount = 1, .sprite = {}, .color = {0, 0, 0, 1}});
    fade.add(CanvasGroup{.alpha = 0});

    // The overlay that holds both cards.
    Author info = ui.under(ui.hidden(FIELD(gm, info)));
    SceneObject& instructionOne = info.hidden(FIELD(gm, instructionOne));
    instructionOne.add(Animator{});
    Author instructionCard = info.under(instructionOne);
    instructionCard.text(FIELD(gm, instructionText));
    bindButton(instructionCard.hidden(FIELD(gm, okButton)), OPERATION(self, startOk));
    Author infoCard = info.under(info.hidden(FIELD(gm, InfoInstruction)));
    infoCard.text(FIELD(gm, InfoText));
    infoCard.button(OPERATION(self, InfoOk));

    Author pause = ui.under(ui.hidden(FIELD(gm, pauseImage)));
    pause.button(OPERATION(self, resumeGame));
    pause.button(OPERATION(self, restart));
    pause.button(OPERATION(self, Home));

    Author rateUs = ui.under(ui.hidden(FIELD(gm, rateUsPopup)));
    rateUs.button(OPERATION(self, rateUs));
    rateUs.button(OPERATION(self, noRate));

    for (const Field<ObjectRef> field : {FIELD(gm, SkipLevel), FIELD(gm, skipLevel2)}) {
        Author offer = ui.under(ui.hidden(field));
        offer.button(OPERATION(self, watchVideo));
        offer.button(OPERATION(self, NoSkip));
    }

    ui.hidden(FIELD(gm, timeUpImage));

    Author pages = ui.under(ui.hidden(FIELD(gm, TutorialPanel)));
    SceneObject& page1 = pages.hidden(FIELD(gm, Tutorialtxt1));
    pages.hidden(FIELD(gm, Tutorialtxt2));
    SceneObject& page3 = pages.hidden(FIELD(gm, Tutorialtxt3));
    SceneObject& page4 = pages.hidden(FIELD(gm, Tutorialtxt4));
    SceneObject& page5 = pages.hidden(FIELD(gm, Tutorialtxt5));
    // Pages 1, 3, 4 and 5 carry the control that turns the page.
    pages.under(page1).button(OPERATION(self, text2));
    pages.under(page3).button(OPERATION(self, text4));
    pages.under(page4).button(OPERATION(self, text5));
    pages.under(page5).button(OPERATION(self, tutorialEnd));

    Author timesUp = ui.under(ui.hidden(FIELD(gm, timesupBackground)));
    timesUp.button(OPERATION(self, restart));
    timesUp.button(OPERATION(self, Home));

    ui.hidden(FIELD(gm, winImage));

    Author win = ui.under(ui.hidden(FIELD(gm, winGameImage)));
    win.button(OPERATION(self, nextLevel));
    win.button(OPERATION(self, restart));
    win.button(OPERATION(self, HomeSuccess));

    ui.hidden(FIELD(gm, youLoose));
}

}  // namespace velquora
