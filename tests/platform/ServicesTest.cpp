/*
 * Checks how the engine passes service calls on to a platform and what it writes to its trace. The
 * first test makes the same calls on an engine without services and on one with a recording
 * platform, then compares the traces and the recorded calls. The second follows a one-shot sound
 * from an audio source to the sound service.
 */
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquora {
namespace {

using testing::launchScene;

// A platform that notes every call it receives, in order.
struct NotingPlatform final : AdvertisingService, AnalyticsService, PhoneService, SoundService {
    std::vector<std::string> calls;

    void showTopBanner() override { calls.push_back("top-banner-show"); }
    void hideTopBanner() override { calls.push_back("top-banner-hide"); }
    void showNativeBanner() override { calls.push_back("native-show"); }
    void hideNativeBanner() override { calls.push_back("native-hide"); }
    void showInterstitial() override { calls.push_back("interstitial"); }
    void showRewardedVideo() override { calls.push_back("rewarded-video"); }
    void customEvent(const std::string& name) override { calls.push_back("analytics " + name); }
    void openLink(const std::string& url) override { calls.push_back("link " + url); }
    void share(const std::string& type, const std::string& subject, const std::string& text) override {
        calls.push_back("share " + type + " " + subject + " " + text);
    }
    void quit() override { calls.push_back("quit"); }
    // std::to_string writes six decimals, so a loudness of 0.25 is noted as "0.250000", and the
    // expected strings must match that.
    void playOneShot(const std::string& clip, float loudness) override {
        calls.push_back("sound " + clip + " " + std::to_string(loudness));
    }
};

// Services the caller does not name keep their defaults from PlatformServices.
EngineConfig withServices(PlatformServices services) {
    EngineConfig config;
    config.services = services;
    return config;
}

// Makes ten calls, a number the trace test relies on. The quit comes last because it ends the
// program's run.
void callEveryService(Engine& engine) {
    engine.ads().showTopBanner();
    engine.ads().hideTopBanner();
    engine.ads().showNativeBanner();
    engine.ads().hideNativeBanner();
    engine.ads().showInterstitial();
    engine.ads().showRewardedVideo();
    engine.analytics().customEvent("Level Play1");
    engine.phone().openLink("https://example.org/app");
    engine.phone().share("text/plain", "Subject", "Body");
    engine.phone().quit();
}

// Formats the lines so that traces of two engines can be compared as plain text.
std::vector<std::string> traceLines(Engine& engine) {
    std::vector<std::string> lines;
    for (const TraceLine& line : engine.trace().lines()) lines.push_back(line.format());
    return lines;
}

TEST(Services, EachCallIsTracedAlikeWhicheverPlatformThenHandedToIt) {
    auto headless = launchScene([](Scene&) {});
    callEveryService(*headless);

    // Declared before the engine, so it is destroyed after it and the service pointers stay valid
    // throughout.
    NotingPlatform platform;
    auto engine =
        launchScene([](Scene&) {}, withServices({.ads = &platform, .analytics = &platform, .phone = &platform}));
    callEveryService(*engine);

    EXPECT_EQ(traceLines(*engine), traceLines(*headless));
    // A freshly launched engine supplies the baseline, since launching may write lines of its own.
    // The ten service calls must add exactly one line each.
    EXPECT_EQ(traceLines(*engine).size(), traceLines(*launchScene([](Scene&) {})).size() + 10);
    const std::vector<std::string> expected{"top-banner-show",
                                            "top-banner-hide",
                                            "native-show",
                                            "native-hide",
                                            "interstitial",
                                            "rewarded-video",
                                            "analytics Level Play1",
                                            "link https://example.org/app",
                                            "share text/plain Subject Body",
                                            "quit"};
    EXPECT_EQ(platform.calls, expected);
    EXPECT_TRUE(engine->programEnded()) << "the engine ends the run on a quit whatever the platform does";
}

TEST(Services, AOneShotReachesTheSoundServiceAtItsLoudness) {
    NotingPlatform platform;
    // Filled in by the scene callback, so that the test can reach the audio source after the
    // launch.
    ObjectRef speaker;
    auto engine = launchScene(
        [&](Scene& scene) {
            SceneObject& object = scene.create("Speaker");
            object.add(AudioSource{.volume = 0.5f});
            speaker = object;
        },
        withServices({.sound = &platform}));
    const std::size_t linesBefore = engine->trace().lines().size();
    // The source's volume multiplies the requested loudness: 0.5 * 0.5 reaches the service as
    // 0.25.
    speaker.audioSource().playOneShot("click", 0.5f);
    speaker.audioSource().setVolume(0);
    // A silent source still passes its one-shot on, at loudness 0, and the call is not dropped.
    speaker.audioSource().playOneShot("typewriter", 1);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"sound click 0.250000", "sound typewriter 0.000000"}));
    EXPECT_EQ(engine->trace().lines().size(), linesBefore) << "one-shots are not traced";
}

}  // namespace
}  // namespace velquora
