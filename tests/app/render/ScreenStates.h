#pragma once
// Every screen a player meets, each reached by playing an authored scenario up to a command of
// it, headless: the states the HUD's tests lay out and its screenshot tests picture.

#include "app/player/ServiceOverlay.h"
#include "app/sim/Scenario.h"
#include "app/sim/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace velquora {

// The screens the HUD's tests lay out on: a desktop window both ways, a phone both ways.
struct ScreenSize {
    int width, height;
};
inline constexpr ScreenSize Sizes[] = {{1280, 720}, {720, 1280}, {390, 844}, {844, 390}};

struct ScreenState {
    const char* name;      // names the screenshot: "main-menu"
    const char* scenario;  // a file in scenarios/
    const char* through;   // the command, as written, after which the screen is pictured; ""
                           // plays the whole scenario
};

// How a test names a state in its messages.
inline void PrintTo(const ScreenState& state, std::ostream* out) { *out << state.name; }

inline const std::vector<ScreenState>& screenStates() {
    static const std::vector<ScreenState> states = {
        {"privacy-notice", "frontend-first-run.txt", "wait 0.5"},
        {"loading", "frontend-first-run.txt", "expect shown LoadingCanvas"},
        {"main-menu-first-run", "frontend-first-run.txt", "expect shown onBoard"},
        {"main-menu", "frontend-first-run.txt", "wait 3"},
        {"level-select", "frontend-first-run.txt", "expect pref OnBoardCr 1"},
        {"shop", "shop-purchase.txt", "expect position cam 0 1.4 -3.5 0.001"},
        {"shop-buy", "shop-purchase.txt", "click buy"},
        {"instruction-card", "level4-serve-four-orders.txt", "wait 5.4"},
        {"level-in-play", "level4-serve-four-orders.txt", "wait 0.9"},
        {"order-taken", "level4-serve-four-orders.txt", "expect text OrderText0 \"Coffee\""},
        {"galley-menu", "level4-serve-four-orders.txt", "click openMenuBtn/Sandwich"},
        {"serving-tray", "level4-serve-four-orders.txt", "click openSelectedBtn"},
        {"win", "level2-win-next-level.txt", "expect shown winGameImage"},
        {"wrong-dish", "level4-wrong-dish-no-skip.txt", "expect shown youLoose"},
        {"fail", "level4-wrong-dish-no-skip.txt", "expect shown carDamageBackground"},
        {"time-up", "level2-time-up-skip-level.txt", "expect shown timesupBackground"},
        {"skip-level", "level2-time-up-skip-level.txt", "expect shown SkipLevel"},
        {"pause", "level4-pause-resume.txt", "expect shown pauseImage"},
        {"rate-dialog", "level3-rate-prompt.txt", "expect shown rateUsPopup"},
        {"walkthrough", "level1-board-the-plane.txt", "expect shown Objects1"},
        {"level2-opening", "level2-seat-belts-and-call.txt", "expect flag L2Passengers1 sit true"},
        {"level1-vestibule", "level1-board-the-plane.txt", "expect flag DoorScript0 openDoor true"},
        {"order-hint", "level3-serve-two-orders.txt", "expect shown Hint"},
        {"order-confirmed", "level4-serve-four-orders.txt", "expect shown JoyStick"},
        {"after-resume", "level4-pause-resume.txt", "expect shown openOrderbtn"},
        {"washroom", "level6-washroom-and-orders.txt", "expect shown WashroomBtn"},
        {"six-orders", "level8-serve-six-orders.txt", "expect hidden openMenuBtn"},
        {"six-dishes-served", "level8-serve-six-orders.txt", "click SelectedItem/ServeBurger"},
        {"main-menu-returning", "frontend-returning-player.txt", "expect shown PlayLevel"},
        {"reset-question", "frontend-returning-player.txt", "expect shown resetScreen"},
        {"level1-tour", "level1-camera-tour.txt", "expect hidden TutorialCamera1"},
        {"level-select-page-2", "level-select-second-page.txt", "click SecondMode"},
        {"shop-video-unlocked", "shop-video-unlock.txt", "expect shown maincanvas"},
        {"phone-call", "level2-seat-belts-and-call.txt", "click phoneBtn"},
        {"time-up-banner", "level2-time-up-skip-level.txt", "expect enabled MainCamera SuccessCamera"},
        {"quit-question", "frontend-quit-question.txt", "expect shown exitScreen/Exit"},
        {"level-in-play-after-interstitial", "level2-in-play-after-interstitial.txt", ""},
    };
    return states;
}

// The run options a scenario's `# args:` line gives (its first scene and stored values).
inline RunOptions scenarioOptions(const Scenario& scenario) {
    RunOptions options;
    for (std::size_t i = 0; i + 1 < scenario.args.size(); ++i) {
        if (scenario.args[i] == "--scene") options.scene = scenario.args[i + 1];
        if (scenario.args[i] == "--pref") {
            const std::string& pref = scenario.args[i + 1];
            const std::size_t equals = pref.find('=');
            options.prefs.emplace_back(pref.substr(0, equals), std::stoi(pref.substr(equals + 1)));
        }
    }
    return options;
}

// A program run brought to `state`: the scenario's options applied, its commands run through
// the first one written as `state.through`. Fails the test when a command before it fails.
// `services`, when given, is the run's advertising and phone service: it then shows the banners
// the game asked for, as a window's does (and closes the adverts' cards).
inline std::unique_ptr<Engine> reachState(const ScreenState& state, ServiceOverlay* services = nullptr) {
    const std::string path = std::string(VELQUORA_SCENARIO_DIR) + "/" + state.scenario;
    std::ifstream in(path);
    const Scenario scenario = parseScenario(in, path);
    const RunOptions options = scenarioOptions(scenario);
    std::unique_ptr<Engine> engine = createRunEngine(
        options, nullptr, services ? PlatformServices{.ads = services, .phone = services} : PlatformServices{});
    engine->launch(options.scene);
    std::ostringstream diagnostics;
    ScenarioRunner runner(*engine, diagnostics);
    bool reached = false;
    for (const ScenarioCommand& command : scenario.commands) {
        if (const std::optional<std::string> failure = runner.execute(command))
            ADD_FAILURE() << state.name << ": " << state.scenario << ":" << command.line << ": " << *failure;
        // The scenario plays on past the adverts' cards, as a player closes them; its own
        // commands report the rewards.
        if (services) {
            services->closeInterstitial();
            services->closeRewardedVideo();
        }
        if (*state.through && command.source == state.through) {
            reached = true;
            break;
        }
    }
    EXPECT_TRUE(reached || !*state.through) << state.name << ": no command " << state.through << " in " << state.scenario;
    return engine;
}

}  // namespace velquora
