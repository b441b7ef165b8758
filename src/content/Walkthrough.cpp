#include "content/AvatarChoice.h"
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

// The walkthrough's view follows the walker from behind and above, as the play camera will
// follow the attendant.
constexpr Vec3 WalkthroughViewOffset{0, 2.3f, -3.2f};
constexpr float WalkthroughViewPitch = 18;  // degrees below the horizon

// The attendant the cards speak of, walking ahead of her passengers down the jet bridge into
// the cabin and up the aisle, on the floor, in the look the shop selected.
constexpr Vec3 WalkerPath[] = {{layout::BridgeXMin - 0.5f, 0, layout::DoorwayZ},
                               {-layout::CabinHalfWidth - 0.5f, 0, layout::DoorwayZ},
                               {0, 0, layout::DoorwayZ},
                               layout::aisle(layout::RowCount - 1)};
constexpr float WalkerSpeed = 1.5f;  // the rig's own walking speed
constexpr int AttendantLooks = 4;    // one a shop avatar

// A walker shown with the walkthrough and hidden with it: one child per shop avatar, of which
// AvatarChoice shows the selected one, as on the rig.
SceneObject& buildWalker(const LevelSceneBuild& build, const Author& walkthrough) {
    SceneObject& walker = walkthrough.shown("WalkthroughWalker");
    walker.setPosition(WalkerPath[0]);
    walker.setRotation(Quat::fromEuler(0, 90, 0));  // toward the jet bridge
    walker.add(Animator{.flags = {{"walk", true}}});
    walker.add(PathMover{.waypoints = std::vector<Vec3>(std::begin(WalkerPath) + 1, std::end(WalkerPath)),
                         .speed = WalkerSpeed,
                         .enabled = true,
                         .nextWaypoint = 0});
    const Author looks = build.under(walker);
    for (int look = 0; look < AttendantLooks; ++look) {
        const std::string index = std::to_string(look);
        looks.under(looks.hidden("look" + index))
            .shown("Model")
            .add(Renderer{.materials = {Material{.mainTexture = "avatar" + index}}, .model = "attendant" + index});
    }
    walker.addScript<AvatarChoice>();
    return walker;
}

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
    // The walkthrough's own view, shown and hidden with its cards: behind the walker, facing
    // the way she walks, away from the rig, whose walk to its start ends below the floor until
    // the hand-over raises it onto the floor.
    SceneObject& walker = buildWalker(build, cards);
    SceneObject& view = build.under(walker).shown("WalkthroughCamera");
    view.setLocalPosition(WalkthroughViewOffset);
    view.setLocalRotation(Quat::fromEuler(WalkthroughViewPitch, 0, 0));
    view.add(Camera{.priority = Camera::CutAwayPriority});
    bindButton(*gm.skiptut.get(), OPERATION(self, CloseTutorial));
}

}  // namespace velquora
