#include "content/CabinLayout.h"
#include "content/LevelSceneParts.h"
#include "guidance/T_Text.h"
#include "guidance/TutorialOne.h"

#include <string>

namespace velquora {

namespace {

// The walkthrough's cards, one every 2 s while the avatar walks into the hall; the ninth hides
// the skip control.
constexpr const char* CardTexts[] = {
    "Welcome aboard! Today you are the flight attendant.", "Your passengers are waiting in the terminal hall.",
    "Push the joystick up to walk, sideways to turn.",     "Press the run button to run, press it again to walk.",
    "Follow the glowing markers through the hall.",        "Walk through every checkpoint on the way.",
    "The jet bridge leads to the aircraft's side door.",   "Step into the cabin ahead of your passengers.",
    "Watch the clock: the flight leaves on time!",
};

constexpr Vec3 WalkthroughViewpoint{-19, 1.7f, layout::DoorwayZ};
constexpr float WalkthroughViewPitch = 6;  // degrees below the horizon

}  // namespace

void buildWalkthrough(const LevelSceneBuild& build, SceneObject& canvas) {
    GameManager& gm = build.gm;
    const Author ui = build.under(canvas);

    SceneObject& walkthrough = ui.hidden(FIELD(gm, TutuorialOne));
    TutorialOne& script = walkthrough.addScript<TutorialOne>();
    const ScriptRef<TutorialOne> self(script);
    script.GM = build.self;
    const Author cards = build.under(walkthrough);
    for (const char* text : CardTexts) {
        SceneObject& card = cards.hiddenEntry(FIELD(script, Objects));
        card.add(Text{});
        // Each card types its text the first time it is shown.
        T_Text& typed = card.addScript<T_Text>();
        typed.Statement = text;
        typed.MyText = TextRef(card);
        typed.GM = build.self;
    }
    cards.button(OPERATION(self, CloseTutorial));
    cards.hidden(FIELD(script, LetsStart)).add(Text{.content = "Let's Start!"});
    // The walkthrough's own view, shown and hidden with its cards: from the hall's gate end it
    // looks down the jet bridge, away from the attendant, whose walk to its start ends below
    // the floor until the hand-over raises it onto the floor.
    SceneObject& view = cards.shown("WalkthroughCamera");
    view.setPosition(WalkthroughViewpoint);
    view.setRotation(Quat::fromEuler(WalkthroughViewPitch, 90, 0));
    view.add(Camera{.priority = Camera::CutAwayPriority});
    bindButton(*gm.skiptut.get(), OPERATION(self, CloseTutorial));
}

}  // namespace velquora
