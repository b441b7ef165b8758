#pragma once
// The bot's whole game as `velquora-sim --autoplay` plays it from a fresh store, with the
// shells' advert and phone services, whose cards close as a player closes them.

#include "app/bots/Autoplay.h"
#include "app/player/ServiceOverlay.h"
#include "app/run/RunEngine.h"

#include <functional>
#include <memory>
#include <sstream>

namespace velquora::testing {

struct WholeGame {
    ServiceOverlay services;
    std::unique_ptr<Engine> engine;

    WholeGame() {
        RunOptions options;
        engine = createRunEngine(options, nullptr, PlatformServices{.ads = &services, .phone = &services});
        engine->launch(options.scene);
    }
    // Plays it to the end, `afterEachFrame` after every frame.
    AutoplayResult play(const std::function<void()>& afterEachFrame) {
        std::ostringstream progress;
        Autoplay bot(*engine, {}, progress);
        bot.afterEachFrame([&] {
            services.closeInterstitial();
            services.closeRewardedVideo();
            afterEachFrame();
        });
        return bot.play();
    }
};

}  // namespace velquora::testing
