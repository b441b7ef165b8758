/*
 * Builds the level's panels on the canvas and binds their buttons to GameManager operations.
 * buildPanels creates the panels hidden and ties them to the controller's fields, through which
 * the controller can reach them. The rate prompt goes on to buildRateDialog, which adds a second
 * script whose own buttons call that script instead. Captions and positions come separately from
 * levelLooks, matched by object name.
 */
#include "content/LevelSceneParts.h"
#include "frontend/Constants.h"
#include "frontend/RateUsStarManager.h"

namespace velquora {

namespace {

// levelLooks places the same number of stars, stars0 to stars4, so a change here needs one there
// too.
constexpr int RateDialogStars = 5;
constexpr const char* FeedbackAddress = "feedback@brindlex.com";

// The star rating inside the rate prompt: five stars, each choosing its position, and the
// market and feedback-mail buttons, of which the dialog shows one.
void buildRateDialog(const Author& prompt) {
    SceneObject& dialog = prompt.shown("RateUsStarManager");
    RateUsStarManager& rating = dialog.addScript<RateUsStarManager>();
    const ScriptRef<RateUsStarManager> self(rating);
    rating.mailto = FeedbackAddress;
    rating.subject = Constants::GAME_FULLNAME;
    const Author ui = prompt.under(dialog);
    for (int star = 0; star < RateDialogStars; ++star) {
        SceneObject& object = ui.shownEntry(FIELD(rating, stars));
        object.add(Image{.enabled = true, .fillAmount = 1, .sprite = "star", .color = {1, 0.84f, 0, 1}});
        // The zero-based index travels with the button: the first star calls OnClicked with 0 and
        // the last with 4.
        bindButton(object, OPERATION_WITH(self, OnClicked, star));
    }
    bindButton(ui.shown(FIELD(rating, buttonRateUs)), OPERATION(self, Rateus));
    // Starts hidden because both buttons occupy the same rectangle in levelLooks; the store button
    // is the one showing at first.
    bindButton(ui.hidden(FIELD(rating, buttonWriteUs)), OPERATION(self, SendEmail));
}

}  // namespace

void buildPanels(const LevelSceneBuild& build, SceneObject& canvas) {
    GameManager& gm = build.gm;
    const ScriptRef<GameManager>& self = build.self;
    const Author ui = build.under(canvas);

    ui.hiddenWithButtons(FIELD(gm, carDamageBackground), {OPERATION(self, restart), OPERATION(self, Home)});

    SceneObject& fade = ui.hidden(FIELD(gm, f_image));
    // Opaque black, yet out of sight at first: the image is disabled and the group below has alpha
    // 0.
    fade.add(Image{.enabled = false, .fillAmount = 1, .sprite = {}, .color = {0, 0, 0, 1}});
    fade.add(CanvasGroup{.alpha = 0});

    // The overlay that holds both cards.
    const Author info = ui.under(ui.hidden(FIELD(gm, info)));
    SceneObject& instructionOne = info.hidden(FIELD(gm, instructionOne));
    instructionOne.add(Animator{});
    const Author instructionCard = info.under(instructionOne);
    instructionCard.text(FIELD(gm, instructionText));
    bindButton(instructionCard.hidden(FIELD(gm, okButton)), OPERATION(self, startOk));
    const Author infoCard = info.under(info.hidden(FIELD(gm, InfoInstruction)));
    infoCard.text(FIELD(gm, InfoText));
    infoCard.button(OPERATION(self, InfoOk));

    ui.hiddenWithButtons(FIELD(gm, pauseImage),
                         {OPERATION(self, resumeGame), OPERATION(self, restart), OPERATION(self, Home)});
    // hiddenWithButtons returns the popup, so the dialog becomes its child and stays out of view
    // until the popup is shown.
    buildRateDialog(
        ui.under(ui.hiddenWithButtons(FIELD(gm, rateUsPopup), {OPERATION(self, rateUs), OPERATION(self, noRate)})));
    // Both offers call the same two operations with no argument, so the call itself does not say
    // which panel was pressed.
    for (const Field<ObjectRef> offer : {FIELD(gm, SkipLevel), FIELD(gm, skipLevel2)})
        ui.hiddenWithButtons(offer, {OPERATION(self, watchVideo), OPERATION(self, NoSkip)});

    ui.hidden(FIELD(gm, timeUpImage));

    const Author pages = ui.under(ui.hidden(FIELD(gm, TutorialPanel)));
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

    ui.hiddenWithButtons(FIELD(gm, timesupBackground), {OPERATION(self, restart), OPERATION(self, Home)});

    ui.hidden(FIELD(gm, winImage));

    ui.hiddenWithButtons(FIELD(gm, winGameImage),
                         {OPERATION(self, nextLevel), OPERATION(self, restart), OPERATION(self, HomeSuccess)});

    ui.hidden(FIELD(gm, youLoose));
}

}  // namespace velquora
