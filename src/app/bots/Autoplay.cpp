#include "app/bots/Autoplay.h"

#include "app/bots/CabinRoute.h"
#include "cabin/JoystickEvent.h"
#include "cabin/ShoppingManager.h"
#include "content/Dishes.h"
#include "content/LevelScene.h"
#include "levelplay/LevelTable.h"
#include "levelplay/ProgressKeys.h"
#include "shop/gameplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>

namespace velquora {

namespace {

// A sliding food panel: its button, and the animator flag that holds it slid out. What it holds
// is on screen only while it is out.
struct Panel {
    ViewName button;
    const char* openFlag;
};
constexpr Panel MenuPanel{"openMenuBtn", "openMenu"}, OrderPanel{"openOrderbtn", "openOrder"},
    TrayPanel{"openSelectedBtn", "openSelected"};
constexpr ViewName OrderConfirm = "OrderOkBtn";
// Objects the bot looks for every frame of a level.
constexpr ViewName LevelController = "GameManager", Avatar = "Character0", WinPanel = "winGameImage",
                   Joystick = "JoyStick";

// Seconds, beyond a level's own time, allowed for its opening and its win sequence.
constexpr double LevelAllowance = 60;
// Seconds a front-end screen may go without the bot finding anything to press.
constexpr double ScreenPatience = 60;
// Seconds the bot may walk without coming closer to its next waypoint (a hand-over holds the
// avatar for 2 s) before it plans again, and then gives up.
constexpr double StuckSeconds = 4;
constexpr int ReplansBeforeGivingUp = 2;
// Seconds the bot waits for the screen to settle (its buttons unchanged) and after each press.
constexpr double ReactionSeconds = 0.25;
// Times a point's panel is slid out while the bot stands there.
constexpr int PanelOpeningsPerPoint = 2;

// Seconds the bot stands on a point that does nothing, with the joystick shown, before it steps
// off and back on, once per point (a point shown under the avatar has not seen it come in).
constexpr double IdleOnPointSeconds = 5;

// Distances on the floor, in metres.
constexpr float StepOffDistance = 1.5f;
constexpr float WaypointReach = 0.3f;
constexpr float GoalReach = 0.12f;
constexpr float GoalMoved = 0.5f;  // a target that moved this far is planned for again
// Steering: the heading error (degrees) that turns at full stick, and the largest error at
// which the avatar walks while it turns.
constexpr float FullTurnError = 30, WalkingError = 20;

// The six panels that end a level without a win.
constexpr std::array<ViewName, 6> LostPanels{"youLoose",    "carDamageBackground", "timesupBackground",
                                             "timeUpImage", "SkipLevel",           "skipLevel2"};

// Buttons a player presses wherever they appear: the instruction and info cards, the
// walkthrough and the tutorial pages, the level-3 hint, the rate prompt (declined), and the task
// buttons that task points offer.
constexpr std::array<ViewName, 14> AlwaysPressed{
    "okButton", "CloseTutorial", "T3Done",  "rateUsPopup/noRate", "InfoOk",   "text2",   "text4",
    "text5",    "tutorialEnd",   "BeltBtn", "Belt2Btn",           "phoneBtn", "PickBtn", "WashroomBtn"};

// The level roots, the last level's first: the bot reads the level from the last one shown.
std::span<const ViewName> levelRootsLastFirst() {
    static const std::array<std::string, LevelCount> names = [] {
        std::array<std::string, LevelCount> reversed;
        for (int i = 0; i < LevelCount; ++i)
            reversed[static_cast<std::size_t>(i)] = "levels" + std::to_string(LevelCount - 1 - i);
        return reversed;
    }();
    static const std::vector<ViewName> roots(names.begin(), names.end());
    return roots;
}

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string oneDecimal(double value) { return fmt::format("{:.1f}", value); }

std::string twoDecimals(double value) { return fmt::format("{:.2f}", value); }

std::string place(Vec3 at) { return fmt::format("({:.1f}, {:.1f})", at.x, at.z); }

// The menu's names with their lengths, for the bot's checks of every volume every frame.
constexpr auto MenuNames = [] {
    std::array<std::string_view, dishes::Menu.size()> names;
    std::copy(dishes::Menu.begin(), dishes::Menu.end(), names.begin());
    return names;
}();

// The menu number of the dish a serve point or a tray item serves ("ServeTea"); none for
// another name.
std::optional<std::size_t> servedDish(std::string_view name) {
    constexpr std::string_view prefix = "Serve";
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) return std::nullopt;
    const auto found = std::find(MenuNames.begin(), MenuNames.end(), name.substr(prefix.size()));
    if (found == MenuNames.end()) return std::nullopt;
    return static_cast<std::size_t>(found - MenuNames.begin());
}

// A volume in the world that the avatar walks into.
bool walkIn(const SceneObject& object) {
    const TriggerVolume* volume = object.component<TriggerVolume>();
    return volume && volume->enabled && object.shown();
}

bool slidOut(const PlayerView& view, const Panel& panel) {
    SceneObject* object = view.seen(panel.button);
    const Animator* animator = object ? object->component<Animator>() : nullptr;
    if (!animator) return false;
    const auto flag = animator->flags.find(panel.openFlag);
    return flag != animator->flags.end() && flag->second;
}

}  // namespace

void writeAutoplaySummary(std::ostream& out, const AutoplayResult& result, PreferenceStore& store, double realSeconds) {
    out << "level  game time    score  real time\n";
    for (const LevelPlayed& played : result.won) {
        out << fmt::format("{:>5}  {:>7.1f} s  {:>7}  {:>7.2f} s\n", played.level, played.gameSeconds, played.score,
                           played.realSeconds);
    }
    out << "store:";
    for (const char* key : {PrefKeys::Quest, PrefKeys::SavedQuest, PrefKeys::TotalScore, PrefKeys::Car1, PrefKeys::Car2,
                            "car3", PrefKeys::LevelKey, PrefKeys::PrivacyPolicy, PrefKeys::OnBoardMM,
                            PrefKeys::OnBoardCr, PrefKeys::FreeModeLock})
        if (store.hasKey(key)) out << ' ' << key << ' ' << store.getInt(key);
    out << "\n"
        << result.won.size() << (result.won.size() == 1 ? " level" : " levels") << " won in "
        << twoDecimals(realSeconds) << " s of real time\n";
}

Autoplay::Autoplay(Engine& engine, AutoplayOptions options, std::ostream& progress)
    : engine_(engine),
      view_(engine),
      lostPanels_(LostPanels),
      levelRoots_(levelRootsLastFirst()),
      options_(options),
      progress_(progress),
      wantedLevel_(options.firstLevel) {}

AutoplayResult Autoplay::play(const BotStopCheck& stop) {
    while (!finished_ && !result_.failure) {
        if (engine_.programEnded()) {
            fail("the program run ended (a quit)");
            break;
        }
        act();
        if (result_.failure) break;
        if (stick_) engine_.holdJoystick(SteeringJoystick, *stick_);
        engine_.step();
        if (afterEachFrame_) afterEachFrame_();
        if (stop && (result_.stopped = stop())) break;
        if (!finished_) checkBudget();
    }
    releaseStick();
    return result_;
}

void Autoplay::act() {
    std::string screen = SceneNames::Loading;
    for (const char* scene : {SceneNames::Level, SceneNames::Shop, SceneNames::LevelSelect, SceneNames::MainMenu})
        if (view_.sceneLoaded(scene)) {
            screen = scene;
            break;
        }
    if (screen != screen_) {
        screen_ = screen;
        screenSinceFrame_ = engine_.frame();
    }
    buttonsNow_.clear();
    for (const SceneObject* button : view_.buttons()) buttonsNow_.push_back(button->serial());
    if (buttonsNow_ != shownButtons_) {
        std::swap(shownButtons_, buttonsNow_);
        buttonsChangedFrame_ = engine_.frame();
    }
    if (screen == SceneNames::Level)
        level();
    else if (screen == SceneNames::Shop)
        shop();
    else if (screen == SceneNames::LevelSelect)
        levelSelect();
    else if (screen == SceneNames::MainMenu)
        mainMenu();
}

long Autoplay::reactionFrames() const { return std::lround(ReactionSeconds / engine_.frameDuration()); }

bool Autoplay::mayPress() const {
    return engine_.frame() >= nextPressFrame_ && engine_.frame() - buttonsChangedFrame_ >= reactionFrames();
}

bool Autoplay::press(SceneObject* button) {
    if (!button || !mayPress()) return false;
    const long reaction = reactionFrames();
    releaseStick();
    engine_.click(*button);
    screenSinceFrame_ = engine_.frame();
    nextPressFrame_ = engine_.frame() + reaction;
    return true;
}

bool Autoplay::pressFirst(std::span<const ViewName> names) {
    if (!mayPress()) return false;  // then no lookup is needed
    return press(view_.button(names));
}

void Autoplay::mainMenu() {
    task_ = "the main menu";
    if (pressFirst({"AcceptPolicy", "OnBoardOff", "exitScreen/noexit"})) return;
    if (options_.avatar && !avatarChosen_)
        pressFirst({"Shop"});
    else
        pressFirst({"PlayLevel"});
}

void Autoplay::levelSelect() {
    task_ = "the level select, choosing level " + std::to_string(wantedLevel_);
    if (pressFirst({"OnBoardOff"})) return;
    SceneObject* button = view_.button("setLevel" + std::to_string(wantedLevel_ - 1));
    if (!button) {
        // The level's button is on the other page.
        pressFirst({wantedLevel_ - 1 >= 8 ? "SecondMode" : "FirstMode"});
        return;
    }
    const Image* icon = button->component<Image>();
    if (icon && icon->sprite == "lock") {
        fail("its button shows the lock");
        return;
    }
    press(button);
}

void Autoplay::shop() {
    const int wanted = options_.avatar.value_or(0);
    task_ = "the shop, selecting avatar " + std::to_string(wanted);
    int shown = -1;
    for (int i = 0; i < gameplay::AvatarCount; ++i)
        if (view_.sees("bikes" + std::to_string(i))) shown = i;
    if (pressFirst({"popupok"})) return;
    if (view_.sees("notEnoughscr/OK")) {
        fail("the score does not pay for the avatar");
        return;
    }
    if (shown >= 0 && shown < wanted) {
        pressFirst({"next"});
        return;
    }
    if (shown > wanted) {
        pressFirst({"back"});
        return;
    }
    if (pressFirst({"BUYCAR"})) return;
    if (SceneObject* play = view_.button("play")) {
        avatarChosen_ = true;
        press(play);
        return;
    }
    pressFirst({"buy"});
}

SceneObject* Autoplay::rig() const { return view_.seen(Avatar); }

void Autoplay::startLevel(const SceneObject& controller, int level) {
    controllerSerial_ = controller.serial();
    level_ = level;
    levelStartFrame_ = engine_.frame();
    levelStartGameTime_ = engine_.gameTime();
    levelStartClock_ = std::chrono::steady_clock::now();
    winRecorded_ = false;
    steppedOff_.clear();
    stepOff_.reset();
    idleFrames_ = 0;
    routeTarget_ = 0;
    route_.clear();
    arrivedFrame_ = -1;
    task_ = "the opening";
}

void Autoplay::level() {
    SceneObject* controller = view_.seen(LevelController);
    const std::optional<std::size_t> lastShown = view_.firstSeen(levelRoots_);
    const int shownLevel = lastShown ? LevelCount - static_cast<int>(*lastShown) : 0;
    if (!controller || shownLevel == 0) return;  // the level scene is still setting up
    if (controller->serial() != controllerSerial_) {
        if (shownLevel != wantedLevel_) {
            level_ = shownLevel;
            fail("the level scene plays level " + std::to_string(shownLevel) + " instead of level " +
                 std::to_string(wantedLevel_));
            return;
        }
        startLevel(*controller, shownLevel);
    }
    if (lostPanelShown()) return;
    if (view_.sees(WinPanel)) {
        wonPanel();
        return;
    }
    if (pressFirst(AlwaysPressed) || workPanels()) return;
    if (!view_.sees(Joystick)) {
        releaseStick();
        return;
    }
    const std::optional<Target> target = chooseTarget();
    if (!target) {
        task_ = "looking for the next task";
        releaseStick();
        return;
    }
    task_ = target->object->name();
    const std::uint64_t point = target->object->serial();
    if (stepOff_ && stepOff_->first == point) {
        // Off the point and back onto it, so that its volume notices the avatar come in.
        task_ += " (stepping off it)";
        if (walkTo(StepOffRoute, stepOff_->second)) stepOff_.reset();
        return;
    }
    stepOff_.reset();
    if (!walkTo(point, target->object->position())) {
        idleFrames_ = 0;
        return;
    }
    const long pressedBefore = nextPressFrame_;
    openPanelAt(*target);
    idleFrames_ = nextPressFrame_ != pressedBefore ? 0 : idleFrames_ + 1;
    if (idleFrames_ > std::lround(IdleOnPointSeconds / engine_.frameDuration()) && !steppedOff_.count(point)) {
        steppedOff_.insert(point);
        const Vec3 goal = route::reachable(target->object->position());
        const Vec3 behind = route::reachable(goal - Vec3{0, 0, StepOffDistance});
        stepOff_.emplace(point, flatDistance(behind, goal) > StepOffDistance / 2
                                    ? behind
                                    : route::reachable(goal + Vec3{0, 0, StepOffDistance}));
        idleFrames_ = 0;
    }
}

bool Autoplay::lostPanelShown() {
    const std::optional<std::size_t> shown = view_.firstSeen(lostPanels_);
    if (shown) fail(std::string("the level was lost: ") + std::string(LostPanels[*shown].full()) + " is shown");
    return shown.has_value();
}

void Autoplay::wonPanel() {
    task_ = "the win panel";
    if (!winRecorded_) {
        winRecorded_ = true;
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - levelStartClock_).count();
        const LevelPlayed played{level_, engine_.gameTime() - levelStartGameTime_,
                                 engine_.prefs().getInt(PrefKeys::TotalScore), real};
        result_.won.push_back(played);
        progress_ << "level " << played.level << "  won  in " << oneDecimal(played.gameSeconds)
                  << " s of game time  score " << played.score << "  (" << twoDecimals(played.realSeconds) << " s)\n";
    }
    // The panel comes up while the level still plays on at half speed; Next is pressed once the
    // level has come to rest under it, when the win has been stored (an avatar the level
    // unlocks among it).
    if (engine_.timeScale() != 0) return;
    if (!press(view_.button("winGameImage/nextLevel"))) return;
    if (level_ >= options_.lastLevel) {
        finished_ = true;
        engine_.step();  // the next scene's request is carried out
    } else {
        wantedLevel_ = level_ + 1;
    }
}

Autoplay::Food Autoplay::food() const {
    Food seen;
    const std::string queue = "levels" + std::to_string(level_ - 1) + "/TaskQueue/";
    const auto onTray = [](const SceneObject& object) {
        return object.parent() && object.parent()->name() == ShoppingManager::TrayItemsParentName;
    };
    for (const SceneObject* tray : view_.matching(ShoppingManager::TrayItemsParentName))
        for (const auto& item : tray->children())
            if (const auto dish = servedDish(item->name())) ++seen.carried[*dish];
    std::string path;
    for (SceneObject* object : view_.volumes()) {
        // A dish on show in the menu shares its serve point's name, but no one walks into it.
        if (!walkIn(*object)) continue;
        const auto dish = servedDish(object->name());
        if (dish && onTray(*object)) continue;  // carried, counted above
        if (object->name() == "FoodKitchen") {
            seen.kitchen = object;
        } else if (dish) {
            seen.servePoints.push_back({object, TargetKind::Serve, *dish});
        } else if (object->pathInto(path).find(queue) != std::string::npos) {
            // Order points among them: named after their dish, as the dish's menu button is, which
            // is no trigger volume.
            seen.tasks.push_back({object, TargetKind::Task, {}});
        }
    }
    return seen;
}

std::vector<std::string> Autoplay::dishesToPick(const Food& seen) {
    DishCounts carried = seen.carried;
    std::vector<std::string> missing;
    for (std::size_t dish = 0; dish < dishes::Menu.size(); ++dish)
        for (const Target& point : seen.servePoints)
            if (point.dish == dish && carried[dish]-- <= 0) missing.emplace_back(dishes::Menu[dish]);
    return missing;
}

std::optional<Autoplay::Target> Autoplay::chooseTarget() const {
    const SceneObject* avatar = rig();
    if (!avatar) return std::nullopt;
    const Vec3 at = avatar->position();
    const auto nearest = [&](const std::vector<Target>& targets) {
        return *std::min_element(targets.begin(), targets.end(), [&](const Target& a, const Target& b) {
            return flatDistance(a.object->position(), at) < flatDistance(b.object->position(), at);
        });
    };
    Food seen = food();
    if (!seen.tasks.empty()) return nearest(seen.tasks);
    if (seen.servePoints.empty()) return std::nullopt;
    if (const std::vector<std::string> missing = dishesToPick(seen); !missing.empty()) {
        if (!seen.kitchen) return std::nullopt;
        return Target{seen.kitchen, TargetKind::Kitchen, {}};
    }
    std::vector<Target> servable;
    for (const Target& point : seen.servePoints)
        if (seen.carried[point.dish] > 0) servable.push_back(point);
    return nearest(servable);
}

bool Autoplay::workPanels() {
    if (SceneObject* confirm = view_.button(OrderConfirm)) {
        // An order point slides the order list out with its confirm.
        task_ = "confirming the order \"" + view_.text("DialogText") + "\"";
        if (slidOut(view_, OrderPanel))
            press(confirm);
        else
            pressFirst({OrderPanel.button});
        return true;
    }
    if (slidOut(view_, MenuPanel)) {
        const Food seen = food();
        const std::vector<std::string> missing = dishesToPick(seen);
        task_ = "the menu, picking " + (missing.empty() ? std::string("nothing more") : missing.front());
        if (missing.empty())
            pressFirst({MenuPanel.button});
        else
            press(view_.button(std::string(MenuPanel.button.full()) + "/" + missing.front()));
        return true;
    }
    if (slidOut(view_, TrayPanel)) {
        // The tray item for the passenger the avatar stands by; the panel slides back when the
        // avatar stands by no one it carries a dish for.
        const Food seen = food();
        const SceneObject* avatar = rig();
        const Target* by = nullptr;
        for (const Target& point : seen.servePoints)
            if (avatar && flatDistance(point.object->position(), avatar->position()) < GoalMoved &&
                seen.carried[point.dish] > 0)
                by = &point;
        task_ = "the tray, serving " + std::string(by ? dishes::Menu[by->dish] : "no one");
        if (by)
            press(view_.button(std::string(ShoppingManager::TrayItemsParentName) + "/Serve" + dishes::Menu[by->dish]));
        else
            pressFirst({TrayPanel.button});
        return true;
    }
    return false;
}

void Autoplay::openPanelAt(const Target& target) {
    const Panel* panel = target.kind == TargetKind::Kitchen ? &MenuPanel
                         : target.kind == TargetKind::Serve ? &TrayPanel
                                                            : nullptr;
    if (panel && panelToggles_ < PanelOpeningsPerPoint && mayPress() && press(view_.button(panel->button)))
        ++panelToggles_;
}

bool Autoplay::walkTo(std::uint64_t routeKey, Vec3 goal) {
    SceneObject* avatar = rig();
    if (!avatar) return false;
    const Vec3 at = avatar->position();
    const long stuckFrames = std::lround(StuckSeconds / engine_.frameDuration());
    if (routeKey != routeTarget_ || flatDistance(goal, routeGoal_) > GoalMoved) {
        routeTarget_ = routeKey;
        panelToggles_ = 0;
        routeGoal_ = goal;
        route_ = route::plan(at, goal);
        routeStep_ = 0;
        replans_ = 0;
        arrivedFrame_ = -1;
        bestDistance_ = flatDistance(at, route_.front());
        bestDistanceFrame_ = engine_.frame();
    }
    if (arrivedFrame_ >= 0 && flatDistance(at, route_.back()) < GoalMoved) {
        releaseStick();
        return true;
    }
    while (routeStep_ + 1 < route_.size() && flatDistance(at, route_[routeStep_]) < WaypointReach) {
        ++routeStep_;
        bestDistance_ = flatDistance(at, route_[routeStep_]);
        bestDistanceFrame_ = engine_.frame();
    }
    const Vec3 waypoint = route_[routeStep_];
    const float distance = flatDistance(at, waypoint);
    if (routeStep_ + 1 == route_.size() && distance < GoalReach) {
        arrivedFrame_ = engine_.frame();
        releaseStick();
        return true;
    }
    arrivedFrame_ = -1;
    if (distance < bestDistance_ - 0.05f) {
        bestDistance_ = distance;
        bestDistanceFrame_ = engine_.frame();
    } else if (engine_.frame() - bestDistanceFrame_ > stuckFrames) {
        if (++replans_ > ReplansBeforeGivingUp) {
            fail("stuck at " + place(at) + " in the " + route::roomOf(at) + " on the way to " + place(waypoint));
            return false;
        }
        route_ = route::plan(at, goal);
        routeStep_ = 0;
        bestDistance_ = flatDistance(at, route_.front());
        bestDistanceFrame_ = engine_.frame();
    }
    const float wanted = std::atan2(waypoint.x - at.x, waypoint.z - at.z) * 180 / std::numbers::pi_v<float>;
    const float error = std::remainder(wanted - avatar->rotation().toEuler().heading, 360.0f);
    holdStick({std::clamp(error / FullTurnError, -1.0f, 1.0f), std::abs(error) < WalkingError ? 1.0f : 0.0f});
    return false;
}

void Autoplay::holdStick(Vec2 axes) { stick_ = axes; }

void Autoplay::releaseStick() {
    if (!stick_) return;
    stick_.reset();
    engine_.releaseJoystick(SteeringJoystick);
}

void Autoplay::checkBudget() {
    const double fps = 1 / engine_.frameDuration();
    if (screen_ == SceneNames::Level && level_ > 0) {
        const LevelRules* rules = rulesOfLevel(level_);
        const double allowed = (rules ? rules->time : 0) + LevelAllowance;
        if (static_cast<double>(engine_.frame() - levelStartFrame_) > allowed * fps)
            fail("not won within " + oneDecimal(allowed) + " s (the level's time and " + oneDecimal(LevelAllowance) +
                 " s for its opening and its win)");
        return;
    }
    if (static_cast<double>(engine_.frame() - screenSinceFrame_) > ScreenPatience * fps)
        fail("nothing to press for " + oneDecimal(ScreenPatience) + " s");
}

std::string Autoplay::taskName() const {
    if (screen_ == SceneNames::Level && level_ > 0) return "level " + std::to_string(level_) + ", task " + task_;
    return task_.empty() ? screen_ : task_;
}

std::string Autoplay::whatItSees() const {
    std::string seen;
    if (SceneObject* avatar = rig(); avatar && screen_ == SceneNames::Level)
        seen += "the avatar at " + place(avatar->position()) + " in the " + route::roomOf(avatar->position()) + "; ";
    seen += "buttons:";
    const std::vector<SceneObject*> buttons = view_.buttons();
    for (SceneObject* button : buttons) seen += " " + button->name();
    if (buttons.empty()) seen += " none";
    if (screen_ == SceneNames::Level) {
        std::string points;
        engine_.forEachObject([&](SceneObject& object) {
            if (walkIn(object) && (object.path().find("/TaskQueue/") != std::string::npos || servedDish(object.name())))
                points += " " + object.name() + " " + place(object.position());
        });
        seen += "; task and serve points:" + (points.empty() ? std::string(" none") : points);
        if (const std::string said = view_.text("DialogText"); !said.empty()) seen += "; speech: \"" + said + "\"";
        if (const std::string left = view_.text("timeLeft"); !left.empty()) seen += "; time left " + left;
    }
    return seen;
}

void Autoplay::fail(const std::string& what) {
    if (result_.failure) return;
    releaseStick();
    result_.failure =
        taskName() + ": " + what + " (frame " + std::to_string(engine_.frame()) + "; saw " + whatItSees() + ")";
}

}  // namespace velquora
