// What the page's tests reach beyond a player's input: the inspector, which tells the shell's
// state as JSON, and the autoplay bot the page's address can ask for.
#include "app/web/WebShell.h"

#include "app/bots/Autoplay.h"
#include "app/bots/PlayerView.h"
#include "app/web/Json.h"
#include "platform/Components.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace velquora {

namespace {

// Caps the trace in inspect's JSON: of 30 lines, those at indices 18 to 29 are written.
constexpr std::size_t RecentTraceLines = 12;

const char* overlayControlName(OverlayControl control) {
    switch (control) {
        case OverlayControl::CloseInterstitial: return "close-interstitial";
        case OverlayControl::ClaimReward: return "claim-reward";
        case OverlayControl::CloseRewarded: return "close-rewarded";
    }
    return "control";
}

}  // namespace

// The bot plays on the current engine, and its report gathers in a string that is printed in one
// piece once play() returns. The closing startRun is what hands the player a new run instead of
// the one the bot has played.
void WebShell::autoplay() {
    std::ostringstream progress;
    Autoplay bot(*engine_, {}, progress);
    const double started = emscripten_get_now();
    const AutoplayResult result = bot.play();
    // emscripten_get_now counts in milliseconds, so a game that took 90000 of them is reported as
    // 90 seconds.
    writeAutoplaySummary(progress, result, *store_, (emscripten_get_now() - started) / 1000);
    if (result.failure) progress << "autoplay stopped: " << *result.failure << '\n';
    std::printf("%s", progress.str().c_str());
    std::fflush(stdout);
    startRun();
}

// Builds the JSON by hand in a fixed order, each list putting its comma before every entry but the
// first. It reads engine_ and view_ unchecked, so both must exist; velquora_web_inspect answers
// "null" until the shell has reached its loop step.
std::string WebShell::inspect(const std::string& names) const {
    std::ostringstream out;
    out << "{\"scenes\":[";
    for (std::size_t i = 0; i < engine_->scenes().size(); ++i)
        out << (i ? "," : "") << jsonString(engine_->scenes()[i]->name());
    out << "],\"frame\":" << engine_->frame() << ",\"draws\":" << frames_ << ",\"ended\":" << (closing_ ? "true" : "false")
        << ",\"canvas\":[" << jsonNumber(cssWidth_) << ',' << jsonNumber(cssHeight_) << "],\"pixels\":[" << width_
        << ',' << height_ << "],\"ratio\":" << jsonNumber(ratio_);

    // Targets and joysticks are kept in framebuffer pixels; at a ratio of 2, 300 of them are
    // written as 150 CSS pixels.
    const auto css = [this](float pixels) { return jsonNumber(pixels / ratio_); };
    const ScreenTargets& targets = view_->hud().targets;
    out << ",\"targets\":[";
    for (std::size_t i = 0; i < targets.clicks.size(); ++i) {
        const ClickTarget& target = targets.clicks[i];
        std::string path, sprite;
        if (const ObjectRef* button = std::get_if<ObjectRef>(&target.target)) {
            // When get() gives null, the target is still listed with its box, but its path and
            // sprite stay empty.
            if (SceneObject* object = button->get()) {
                path = object->path();
                if (const Image* image = object->component<Image>()) sprite = image->sprite;
            }
        } else {
            path = std::string("overlay/") + overlayControlName(std::get<OverlayControl>(target.target));
        }
        out << (i ? "," : "") << "{\"path\":" << jsonString(path) << ",\"sprite\":" << jsonString(sprite)
            << ",\"box\":[" << css(target.box.x) << ',' << css(target.box.y) << ',' << css(target.box.width) << ','
            << css(target.box.height) << "]}";
    }
    out << "],\"joysticks\":[";
    for (std::size_t i = 0; i < targets.joysticks.size(); ++i) {
        const JoystickPlace& stick = targets.joysticks[i];
        out << (i ? "," : "") << "{\"name\":" << jsonString(stick.name) << ",\"center\":[" << css(stick.center.x)
            << ',' << css(stick.center.y) << "],\"radius\":" << css(stick.zoneRadius) << ",\"held\":"
            << (stick.held ? "true" : "false") << '}';
    }

    out << "],\"objects\":{";
    PlayerView view(*engine_);
    std::istringstream list(names);
    bool first = true;
    for (std::string name; std::getline(list, name, ',');) {
        // A doubled or leading comma gives an empty name, which is skipped: "a,,b" asks for a and
        // b.
        if (name.empty()) continue;
        out << (first ? "" : ",") << jsonString(name) << ':';
        first = false;
        SceneObject* object = view.seen(name);
        // A name that matches nothing shown keeps its key with null, so a test can tell it from a
        // name it never asked for.
        if (!object) {
            out << "null";
            continue;
        }
        const Vec3 p = object->position();
        out << "{\"position\":[" << jsonNumber(p.x) << ',' << jsonNumber(p.y) << ',' << jsonNumber(p.z)
            << "],\"heading\":" << jsonNumber(object->rotation().toEuler().heading) << '}';
    }

    // Until the ring has filled, only the first frames_ slots are taken, so that its initial zeros
    // don't lower the median. The sort works on a copy, which leaves the ring in its own order.
    std::vector<float> recent(frameMs_.begin(), frameMs_.begin() + std::min(frames_, frameMs_.size()));
    std::sort(recent.begin(), recent.end());
    // The run's latest trace lines, which say what the game did.
    const std::vector<TraceLine>& lines = engine_->trace().lines();
    out << "},\"trace\":[";
    // The sizes are compared before subtracting because they are unsigned: 5 lines minus 12 would
    // wrap to a huge index, so a short trace starts at 0.
    for (std::size_t i = lines.size() > RecentTraceLines ? lines.size() - RecentTraceLines : 0, first = i; i < lines.size(); ++i)
        out << (i == first ? "" : ",") << jsonString(lines[i].format());
    // The frame work is the median, the upper of the middle two for an even count (index 2 of 4),
    // and null before the first frame is drawn.
    out << "],\"firstFrameMs\":" << jsonNumber(firstFrameMs_) << ",\"frameWorkMs\":"
        << (recent.empty() ? "null" : jsonNumber(recent[recent.size() / 2]))
        << ",\"renderScale\":" << jsonNumber(view_->renderScale().scale()) << '}';
    return out.str();
}

}  // namespace velquora
