// The window drawn off screen: screenshots, the colours at the avatar and at a button, clicks
// and keys injected as a player gives them, and a recorded session replayed headless.

#include "app/sim/CommandLine.h"
#include "app/sim/ScenarioRunner.h"
#include "app/player/SessionRecorder.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowProgram.h"
#include "content/LevelScene.h"
#include "levelplay/ProgressKeys.h"
#include "levelplay/Tags.h"
#include "shop/gameplay.h"
#include "support/ModelColours.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace velquora {
namespace {

namespace fs = std::filesystem;

// A program run of the game shown in an off-screen window, optionally recorded.
class WindowRun {
public:
    // The order matters: the recorder is made before the launch so that it exists from the start
    // of the session, and the window comes last because it takes the engine, the overlay and the
    // recorder's address.
    WindowRun(RunOptions options, int width, int height, bool record = false) : options_(std::move(options)) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Replaces whatever width the caller's options held, so the engine and the window agree;
        // the recorder is then built from the corrected options.
        options_.screenWidth = width;
        engine_ = createRunEngine(options_, nullptr, {.ads = &overlay_, .phone = &overlay_});
        if (record) recorder_.emplace(recording_, options_);
        engine_->launch(options_.scene);
        window_ = std::make_unique<GameWindow>(
            *engine_, overlay_,
            WindowConfig{
                .width = width, .height = height, .offscreen = true, .recorder = recorder_ ? &*recorder_ : nullptr});
    }

    Engine& engine() { return *engine_; }
    GameWindow& window() { return *window_; }

    // Game frames, each drawn.
    void frames(int count) {
        for (int i = 0; i < count; ++i) window_->player().singleFrame();
    }
    // A press and a release at `at`, a frame each, as a mouse click or a tap gives them.
    void tap(Vec2 at) {
        // The button goes down and up in separate frames, so the game gets to see both states. The
        // pointer is then parked at (-1, -1), outside the picture, so that it does not rest on the
        // control in later frames.
        window_->setPointer(at, true);
        frames(1);
        window_->setPointer(at, false);
        frames(1);
        window_->setPointer({-1, -1}, false);
    }
    // Empty when the HUD has no box of that name, which the tests use to tell that a control is
    // not drawn.
    std::optional<ScreenBox> box(const std::string& name) const { return window_->view().hud().boxOf(name); }
    SceneObject* find(const std::string& name) const {
        // The visit has no early exit, so the check on `found` keeps the first match when several
        // objects share a name. Null means no match.
        SceneObject* found = nullptr;
        engine_->forEachObject([&](SceneObject& object) {
            if (!found && object.name() == name) found = &object;
        });
        return found;
    }
    // The recorded session so far, ended.
    std::string recording() {
        // Destroying the recorder ends the session before the text is read. The window was given a
        // plain pointer to it, so run no more frames after this call.
        recorder_.reset();
        return recording_.str();
    }

private:
    // Members are destroyed in reverse order: the window goes before the recorder and engine it
    // uses, the recorder before the stream it writes to, and the overlay last because the engine
    // and window were given it. Keep this order.
    ServiceOverlay overlay_;
    RunOptions options_;
    std::unique_ptr<Engine> engine_;
    std::ostringstream recording_;
    std::optional<SessionRecorder> recorder_;
    std::unique_ptr<GameWindow> window_;
};

RunOptions levelTwo() {
    RunOptions options;
    options.scene = SceneNames::Level;
    // With `Quest` at 1 the level scene plays level 2, as the "Level Play2" analytics line in a
    // later test confirms.
    options.prefs = {{"Quest", 1}};
    return options;
}

// The instruction card of level 2 has typed its objective and shows OK.
constexpr int FramesUntilTheCardIsTyped = 320;

// Level 2 after the player pressed OK on its card and closed the advertisement that follows,
// once the passengers have walked off and the joystick is back.
void playLevelTwo(WindowRun& run) {
    run.frames(FramesUntilTheCardIsTyped);
    const std::optional<ScreenBox> ok = run.box("okButton");
    // An ASSERT returns from the function it stands in, so this helper must return void, and a
    // failure here ends the helper but not the calling test.
    ASSERT_TRUE(ok) << "the card's OK is not drawn";
    run.tap(ok->center());
    run.frames(3);  // a window that fits its contents takes its place in its second frame
    const std::optional<ScreenBox> close = run.window().view().hud().boxOf(OverlayControl::CloseInterstitial);
    ASSERT_TRUE(close) << "the interstitial is not shown";
    run.tap(close->center());
    // The wait is capped at 600 frames, so a joystick that never returns fails the assertion below
    // instead of hanging the test.
    for (int frame = 0; frame < 600 && !run.find("JoyStick")->shown(); ++frame) run.frames(1);
    ASSERT_TRUE(run.find("JoyStick")->shown());
    run.frames(1);
}

float colorDistance(Color a, Color b) {
    // The largest difference in a single channel, not a sum: (0.5, 0.5, 0.5) against (0.52, 0.46,
    // 0.5) gives 0.04. Alpha is ignored.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The centre of the shown avatar model's shape.
Vec3 avatarCenter(WindowRun& run) {
    std::optional<Vec3> center;
    run.engine().forEachObject([&](SceneObject& object) {
        if (object.shown() && object.tag() == Tags::Player && object.component<Collider>())
            center = object.position() + object.component<Collider>()->shape.center;
    });
    // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT. After a
    // failure the origin is returned and the test carries on.
    EXPECT_TRUE(center) << "no avatar is shown";
    return center.value_or(Vec3{});
}

class WindowFiles : public ::testing::Test {
protected:
    // A screenshot's size and the number of distinct colours in it.
    struct Picture {
        int width = 0, height = 0;
        std::size_t colours = 0;
    };
    static Picture readPng(const fs::path& path) {
        Picture picture;
        int channels = 0;
        // The final 3 makes the decoder deliver RGB whatever the file holds, so the loop can step
        // three bytes a pixel. If loading fails, `colours` stays 0 and the callers' colour check
        // fails.
        unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
        if (!data) return picture;
        std::set<unsigned> colours;
        // Packs a pixel into one number so the set can count distinct ones: red 255, green 128,
        // blue 0 becomes 0xFF8000.
        for (int i = 0; i < picture.width * picture.height; ++i)
            colours.insert(data[3 * i] << 16 | data[3 * i + 1] << 8 | data[3 * i + 2]);
        stbi_image_free(data);
        picture.colours = colours.size();
        return picture;
    }

    // Must stay above `dir`, which is initialised from it.
    const testing::TempFolder folder{"velquora-window"};
    const fs::path dir = folder.path();
};

TEST_F(WindowFiles, LevelTwoInPlayScreenshotsHaveTheRequestedSizeAndAreNotBlank) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        WindowRun run(levelTwo(), width, height);
        playLevelTwo(run);
        // The width in the name keeps the two shots apart: level2-1280.png and level2-720.png.
        const fs::path shot = dir / ("level2-" + std::to_string(width) + ".png");
        ASSERT_TRUE(run.window().view().savePng(shot.string()));
        const Picture picture = readPng(shot);
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.height, height);
        // A blank picture has a single colour, so more than 16 shows that something was drawn
        // without fixing what.
        EXPECT_GT(picture.colours, 16u) << width << "x" << height;
    }
}

TEST_F(WindowFiles, MainMenuScreenshotHasTheRequestedSizeAndIsNotBlank) {
    RunOptions options;
    options.scene = SceneNames::MainMenu;
    WindowRun run(options, 1280, 720);
    // The catalogue is reached through the engine, so the run has to be built before the test can
    // decide to skip.
    if (!run.engine().catalog().find(SceneNames::MainMenu)) GTEST_SKIP() << "no MainMenu scene is authored yet";
    run.frames(120);
    const fs::path shot = dir / "mainmenu.png";
    ASSERT_TRUE(run.window().view().savePng(shot.string()));
    const Picture picture = readPng(shot);
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    EXPECT_GT(picture.colours, 16u);
}

TEST(Window, TheAvatarAndAButtonShowTheirColoursWhereTheyAreDrawn) {
    WindowRun run(levelTwo(), 1280, 720);
    run.frames(FramesUntilTheCardIsTyped);
    const std::optional<ScreenBox> ok = run.box("okButton");
    ASSERT_TRUE(ok);
    // Inside the button, beside its label.
    const Color button = run.window().view().pixel(static_cast<int>(ok->x + 2), static_cast<int>(ok->center().y));
    EXPECT_LT(colorDistance(button, HudColors::Button), 0.03f);

    // Runs the 320 frames again before pressing OK, which works because the card waits for the
    // press. The colour check above therefore has to come first, while the button is still up.
    playLevelTwo(run);
    const std::optional<Vec2> avatar = run.window().view().scene().project(avatarCenter(run));
    ASSERT_TRUE(avatar) << "the avatar is behind the camera";
    const Color seen = run.window().view().pixel(static_cast<int>(avatar->x), static_cast<int>(avatar->y));
    // Lighting changes the model's colours on screen, so the pixel is compared with lit shades and
    // not one exact colour. The model's name ends in the number held by `gameplay::count`.
    EXPECT_TRUE(testing::isLitShadeOfModel(seen, "attendant" + std::to_string(gameplay::count)))
        << "at " << avatar->x << "," << avatar->y << ": " << seen.r << " " << seen.g << " " << seen.b;
}

// Level 2 opens in the cockpit with the follow camera against the nose wall: nothing of the
// cockpit stands between it and the attendant's body, in either orientation.
TEST(Window, LevelTwoOpensOnTheAttendant) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        WindowRun run(levelTwo(), width, height);
        // Fewer than the 320 frames the card needs to finish typing, and no OK is pressed, so this
        // looks at the opening view.
        run.frames(120);
        const Vec3 feet = run.find("Character0")->position();
        // Four points up the body are tested because an obstacle could cover one height and leave
        // another clear.
        for (const float above : {0.8f, 1.0f, 1.2f, 1.4f}) {
            const std::optional<Vec2> at = run.window().view().scene().project(feet + Vec3{0, above, 0});
            ASSERT_TRUE(at) << "the avatar is behind the camera";
            const Color seen = run.window().view().pixel(static_cast<int>(at->x), static_cast<int>(at->y));
            EXPECT_TRUE(testing::isLitShadeOfModel(seen, "attendant" + std::to_string(gameplay::count)))
                << above << " m up, at " << at->x << "," << at->y << ": " << seen.r << " " << seen.g << " " << seen.b;
        }
    }
}

TEST(Window, AClickAtAButtonsRectanglePressesIt) {
    WindowRun run(levelTwo(), 1280, 720);
    run.frames(FramesUntilTheCardIsTyped);
    // Counts the level's start lines in the trace instead of looking for one, so a press that
    // started the level twice would also fail.
    const auto playStarts = [&] {
        int count = 0;
        for (const TraceLine& line : run.engine().trace().lines())
            if (line.kind == TraceKind::Analytics && line.joinedArgs() == "Level Play2") ++count;
        return count;
    };
    run.tap({5, 5});  // beside every button: nothing happens
    EXPECT_EQ(playStarts(), 0);
    run.tap(run.box("okButton")->center());
    run.frames(1);
    EXPECT_EQ(playStarts(), 1);
    EXPECT_TRUE(run.find("pauseButton")->shown());
    EXPECT_FALSE(run.find("info")->shown());
}

// A full-screen advert pauses the game under it, as on a phone: while the interstitial that
// follows the card's OK covers the game, no game frame runs and the countdown stands still; once
// it is closed, the level runs on from where it stood.
TEST(Window, TheCountdownStandsStillWhileTheInterstitialCoversTheGame) {
    WindowRun run(levelTwo(), 1280, 720);
    run.frames(FramesUntilTheCardIsTyped);
    run.tap(run.box("okButton")->center());
    run.frames(3);  // drawn in its place
    ASSERT_TRUE(run.window().view().hud().boxOf(OverlayControl::CloseInterstitial)) << "the interstitial is up";
    const auto countdown = [&] { return run.find("timeLeft")->component<Text>()->content; };
    const std::string shown = countdown();
    const long frame = run.engine().frame();
    for (int displayed = 0; displayed < 6 * 60; ++displayed) run.window().player().frame(1.0 / 60);
    EXPECT_EQ(run.engine().frame(), frame) << "no game frame under the card";
    EXPECT_EQ(countdown(), shown);

    run.tap(run.window().view().hud().boxOf(OverlayControl::CloseInterstitial)->center());
    const long closed = run.engine().frame();
    for (int displayed = 0; displayed < 3 * 60; ++displayed) run.window().player().frame(1.0 / 60);
    EXPECT_EQ(run.engine().frame(), closed + 3 * 60) << "on at the game's rate, nothing caught up";
    EXPECT_NE(countdown(), shown);
}

TEST(Window, APressOnALockedLevelTileSaysLockedAndLoadsNothing) {
    RunOptions options;
    options.scene = SceneNames::LevelSelect;
    options.prefs = {{PrefKeys::OnBoardCr, 1}};
    WindowRun run(options, 720, 1280);
    run.frames(2);
    const auto saysLocked = [&] {
        const std::vector<std::string> texts = run.window().view().hud().texts();
        return std::find(texts.begin(), texts.end(), "Locked") != texts.end();
    };
    EXPECT_FALSE(saysLocked());
    run.tap(run.box("setLevel4")->center());
    // The click is carried out after the frame of the release is drawn; the game's refusal
    // shows in the next one.
    run.frames(1);
    EXPECT_TRUE(saysLocked());
    EXPECT_EQ(run.engine().scenes().front()->name(), SceneNames::LevelSelect);
}

TEST(Window, SteeringKeysMoveTheAvatarRig) {
    WindowRun run(levelTwo(), 1280, 720);
    playLevelTwo(run);
    const SceneObject* rig = run.find("Character0");
    ASSERT_TRUE(rig);
    const Vec3 start = rig->position();
    const float heading = rig->rotation().toEuler().heading;
    // A key stays down across frames until it is set to false, so this is a walk of 60 frames.
    run.window().setKeyboardKey(SDLK_w, true);
    run.frames(60);
    run.window().setKeyboardKey(SDLK_w, false);
    EXPECT_GT(distance(rig->position(), start), 1.0f) << "W walks forward";
    run.window().setKeyboardKey(SDLK_RIGHT, true);
    run.frames(30);
    run.window().setKeyboardKey(SDLK_RIGHT, false);
    run.frames(1);
    // The absolute value accepts a turn to either side; the test asks for more than 10 degrees but
    // does not check the direction.
    EXPECT_GT(std::abs(deltaAngle(heading, rig->rotation().toEuler().heading)), 10.0f) << "the right arrow turns";
}

TEST(Window, DraggingInsideTheJoystickZoneSteersAndOutsideItDoesNot) {
    WindowRun run(levelTwo(), 1280, 720);
    playLevelTwo(run);
    const SceneObject* rig = run.find("Character0");
    ASSERT_TRUE(rig);
    ASSERT_EQ(run.window().view().hud().targets.joysticks.size(), 1u);
    const JoystickPlace stick = run.window().view().hud().targets.joysticks.front();

    // Pressed beside the zone and dragged over it: not a joystick drag.
    Vec3 start = rig->position();
    // With a centre of (100, 600) and a radius of 50, the press lands at (200, 600), outside the
    // zone, and the drag then goes to (100, 550). Where the press began decides, not where the
    // pointer is now.
    run.window().setPointer({stick.center.x + 2 * stick.zoneRadius, stick.center.y}, true);
    run.frames(1);
    run.window().setPointer({stick.center.x, stick.center.y - stick.zoneRadius}, true);
    run.frames(30);
    run.window().setPointer({-1, -1}, false);
    run.frames(1);
    EXPECT_LT(distance(rig->position(), start), 0.01f);

    // Pressed at the centre and dragged up: forward at full axis.
    run.window().setPointer(stick.center, true);
    run.frames(1);
    // Screen y grows downwards, so subtracting the radius drags up. A drag of one full radius
    // gives the axis its full value of 1. The press needed its own frame first, so that the drag
    // starts inside the zone.
    run.window().setPointer({stick.center.x, stick.center.y - stick.zoneRadius}, true);
    // Measured afresh after the press frame, so the distance below covers the drag alone.
    start = rig->position();
    run.frames(30);
    EXPECT_TRUE(run.window().view().hud().targets.joysticks.front().held);
    EXPECT_FLOAT_EQ(run.window().view().hud().targets.joysticks.front().axes.y, 1);
    run.window().setPointer({-1, -1}, false);
    run.frames(2);  // the release is seen when the frame is drawn, and reaches the next frame
    EXPECT_GT(distance(rig->position(), start), 0.5f);
    EXPECT_FALSE(run.window().view().hud().targets.joysticks.front().held);
}

TEST_F(WindowFiles, TheSameFramesGiveTheSamePngTwice) {
    std::string files[2];
    for (int i = 0; i < 2; ++i) {
        // Built anew in each pass, so the second picture comes from a fresh engine and window and
        // not from leftover state.
        WindowRun run(levelTwo(), 640, 360);
        playLevelTwo(run);
        run.window().setKeyboardKey(SDLK_w, true);
        run.frames(20);
        const fs::path shot = dir / ("shot" + std::to_string(i) + ".png");
        ASSERT_TRUE(run.window().view().savePng(shot.string()));
        std::ifstream in(shot, std::ios::binary);
        files[i].assign(std::istreambuf_iterator<char>(in), {});
    }
    // Two unreadable files would also compare equal, so emptiness is ruled out first.
    EXPECT_FALSE(files[0].empty());
    // Compared inside EXPECT_TRUE so that a failure does not print the binary contents of both
    // files.
    EXPECT_TRUE(files[0] == files[1]);
}

// Off screen, --play shows the cards the game asks for as the window does; a scenario's dismiss
// closes the interstitial that follows the card's OK, so that the level in play is pictured.
TEST(Window, PlayDismissesTheInterstitialSoTheLevelInPlayIsPictured) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const testing::TempFolder dir("velquora-dismiss");
    std::vector<std::string> pictures;
    for (const bool dismissed : {false, true}) {
        const fs::path scenario = dir.path() / (dismissed ? "dismissed.txt" : "covered.txt");
        std::ofstream(scenario) << "# args: --scene Loading --pref Quest=1\nwait 5.4\nclick okButton\n"
                                << (dismissed ? "dismiss\n" : "") << "wait 0.5\n";
        const fs::path png = dir.path() / (dismissed ? "dismissed.png" : "covered.png");
        std::ostringstream out, err;
        ASSERT_EQ(runWindow({"--play", scenario.string(), "--size", "320x180", "--screenshot", png.string()}, out, err),
                  WindowExitOk)
            << err.str();
        std::ifstream in(png, std::ios::binary);
        pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(pictures.back().empty());
    }
    EXPECT_NE(pictures[0], pictures[1]) << "the card is gone from the picture";
}

TEST(Window, ARecordedSessionReplaysHeadlessToTheSameTrace) {
    WindowRun run(levelTwo(), 1280, 720, true);
    playLevelTwo(run);
    run.window().setKeyboardKey(SDLK_w, true);
    run.frames(40);
    run.window().setKeyboardKey(SDLK_d, true);
    run.frames(15);
    run.window().setKeyboardKey(SDLK_w, false);
    run.window().setKeyboardKey(SDLK_d, false);
    run.window().setKeyboardKey(SDLK_ESCAPE, true);  // the back key
    run.frames(1);
    run.window().setKeyboardKey(SDLK_ESCAPE, false);
    run.frames(30);
    const std::string recording = run.recording();
    EXPECT_NE(recording.find("click "), std::string::npos) << recording;
    EXPECT_NE(recording.find("stick 1 1"), std::string::npos) << recording;
    EXPECT_NE(recording.find("key down back"), std::string::npos) << recording;
    EXPECT_NE(recording.find("dismiss"), std::string::npos) << "the interstitial closed: " << recording;

    // The options of its first line, as velquora-sim reads them.
    const std::string argsLine = recording.substr(0, recording.find('\n'));
    ASSERT_EQ(argsLine.rfind("# args: ", 0), 0u);
    std::istringstream words(argsLine.substr(8));
    const std::vector<std::string> args{std::istream_iterator<std::string>(words), {}};
    const SimOptions replayOptions = parseSimArguments(args);

    std::istringstream scenarioText(recording);
    const Scenario scenario = parseScenario(scenarioText, "recording");
    std::unique_ptr<Engine> replay = createRunEngine(replayOptions.run);
    std::ostringstream diagnostics;
    const std::optional<ScenarioFailure> failure = playScenario(*replay, replayOptions.run, scenario, diagnostics);
    ASSERT_FALSE(failure) << failure->line << ": " << failure->message;

    const auto formatted = [](Engine& engine) {
        std::vector<std::string> lines;
        for (const TraceLine& line : engine.trace().lines()) lines.push_back(line.format());
        return lines;
    };
    EXPECT_EQ(formatted(*replay), formatted(run.engine()));
    EXPECT_EQ(replay->frame(), run.engine().frame());
}

}  // namespace
}  // namespace velquora
