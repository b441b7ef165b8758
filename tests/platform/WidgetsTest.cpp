// What the player sees and hears, and how a quit ends the program run.

#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velquora {
namespace {

using testing::launchScene;

// Puts a button inside a panel inside a canvas and keeps a reference to each. Members initialize
// in declaration order, so the references and `clicks` must stay above `engine`, whose initializer
// runs the lambda that fills them. The button's handler holds `this`, so a scene must stay where
// it was built.
struct CanvasScene {
    ObjectRef canvas, panel, button;
    int clicks = 0;
    std::unique_ptr<Engine> engine = launchScene([this](Scene& scene) {
        SceneObject& root = scene.create("exitScreen");
        root.add(Canvas{.enabled = true});
        SceneObject& inner = root.addChild("panel");
        SceneObject& press = inner.addChild("noexit");
        press.add(Button{.enabled = true, .interactable = true, .onClick = {[this] { ++clicks; }}});
        canvas = root;
        panel = inner;
        button = press;
    });
};

TEST(PlayerView, ADisabledCanvasHidesWhatItHoldsAndItsButtonsCannotBePressed) {
    CanvasScene scene;
    EXPECT_TRUE(scene.button.visibleToPlayer());
    scene.canvas.canvas().setEnabled(false);
    // Being active and being visible are separate: the disabled canvas takes all three out of the
    // player's view while `shown()` stays true for each.
    for (const ObjectRef& object : {scene.canvas, scene.panel, scene.button}) {
        EXPECT_TRUE(object.shown()) << object.name() << " stays active";
        EXPECT_FALSE(object.visibleToPlayer()) << object.name();
    }
    EXPECT_EQ(scene.engine->click(scene.button), Engine::ClickResult::NotShown);
    EXPECT_EQ(scene.clicks, 0);

    scene.canvas.canvas().setEnabled(true);
    EXPECT_EQ(scene.engine->click(scene.button), Engine::ClickResult::Clicked);
    // Here the canvas is enabled again, so only the inactive parent can hide the button.
    scene.panel.hide();
    EXPECT_FALSE(scene.button.visibleToPlayer()) << "hidden by an inactive parent as before";
    // An empty reference answers false instead of failing.
    EXPECT_FALSE(ObjectRef().visibleToPlayer());
    EXPECT_EQ(scene.clicks, 1);
}

// Quits in its each-frame call of frame `quitFrame`; counts the frames it sees.
struct Quitter : Script<Quitter> {
    long quitFrame = 3;
    int frames = 0;
    void eachFrame() override {
        // Counted before the comparison, so with `quitFrame` at 3 the third call asks for the quit
        // and `frames` ends at 3.
        ++frames;
        if (frames == quitFrame) phone().quit();
    }
};

// Created after the quitter: sees the rest of the frame in which the quit was asked for.
struct FrameCounter : Script<FrameCounter> {
    int frames = 0;
    int rewards = 0;
    void start() override {
        // Without this subscription `rewards` would stay 0 whether or not the quit held the reward
        // back.
        subscribe(&EngineEvents::rewardEarned, [this] { ++rewards; });
    }
    void eachFrame() override { ++frames; }
};

TEST(Quit, EndsTheProgramRunAtTheEndOfItsFrameAndNothingReachesTheScriptsAfterIt) {
    Quitter* quitter = nullptr;
    FrameCounter* counter = nullptr;
    // The button's handler refers to this local, so it is declared before the engine and outlives
    // it.
    int clicks = 0;
    ObjectRef button;
    auto engine = launchScene([&](Scene& scene) {
        quitter = &scene.create("quitter").addScript<Quitter>();
        counter = &scene.create("counter").addScript<FrameCounter>();
        SceneObject& press = scene.create("button");
        press.add(Button{.enabled = true, .interactable = true, .onClick = {[&] { ++clicks; }}});
        button = press;
    });
    // Ten frames are asked for, but the quit in the third ends the run there.
    engine->run(10);
    EXPECT_EQ(engine->frame(), 3);
    EXPECT_EQ(quitter->frames, 3);
    EXPECT_EQ(counter->frames, 3) << "the frame of the quit runs to its end";
    EXPECT_TRUE(engine->programEnded());
    EXPECT_EQ(engine->trace().argsOf(TraceKind::Quit), (std::vector<std::string>{""}));

    EXPECT_EQ(engine->click(button), Engine::ClickResult::ProgramEnded);
    engine->reportRewardEarned();
    // Gives the reported reward a frame to arrive in; the frame number staying at 3 shows that
    // none ran.
    engine->step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(counter->rewards, 0);
    EXPECT_EQ(engine->frame(), 3);
}

TEST(Widgets, FillAmountAndVolumeAreClampedIntoZeroToOne) {
    ObjectRef object;
    auto engine = launchScene([&](Scene& scene) {
        SceneObject& created = scene.create("MainCanvas");
        created.add(Image{});
        created.add(AudioSource{});
        object = created;
    });
    const struct {
        // NaN needs its own row: its comparisons are all false, so a plain clamp could let it
        // through, and 0 is expected. The kept values are exact floats, so EXPECT_EQ is enough.
        float given, kept;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        object.image().setFillAmount(c.given);
        object.audioSource().setVolume(c.given);
        EXPECT_EQ(object.image().fillAmount(), c.kept) << c.given;
        EXPECT_EQ(object.audioSource().volume(), c.kept) << c.given;
    }
}

TEST(Widgets, AOneShotIsAsLoudAsItsScaleTimesTheSourcesVolume) {
    ObjectRef object;
    auto engine = launchScene([&](Scene& scene) {
        SceneObject& created = scene.create("MainCanvas");
        created.add(AudioSource{});
        object = created;
    });
    const AudioSourceRef source = object.audioSource();
    EXPECT_EQ(source.lastOneShotLoudness(), 0) << "before any";
    // The first element names the pair type that the braced ones after it take.
    for (const auto& [volume, loudness] : {std::pair{1.0f, 0.7f}, {0.5f, 0.35f}, {0.0f, 0.0f}}) {
        source.setVolume(volume);
        // The scale stays at 0.7 while the volume changes: 0.5 times 0.7 gives 0.35, compared with
        // a tolerance for rounding.
        source.playOneShot("click", 0.7f);
        EXPECT_FLOAT_EQ(source.lastOneShotLoudness(), loudness) << volume;
    }
    // The one at volume 0 is silent but still counts.
    EXPECT_EQ(source.oneShotCount(), 3);
}

}  // namespace
}  // namespace velquora
