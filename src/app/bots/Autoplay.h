#pragma once
// The autoplay bot: plays the game as a player does, from the screen alone. It holds the
// joystick, presses keys and presses buttons the player sees; it reads which objects are
// shown, where they stand and what the texts say. It never sets a flag, moves an object, writes
// the store or calls a script.

#include "app/bots/PlayerView.h"
#include "content/Dishes.h"
#include "platform/Engine.h"

#include <array>
#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace velquora {

struct AutoplayOptions {
    int firstLevel = 1, lastLevel = 10;
    // The shop's avatar to select on the way to the level select; the shop is left alone when
    // none is given.
    std::optional<int> avatar;
};

struct LevelPlayed {
    int level = 0;
    double gameSeconds = 0;  // from the level scene's load to its win panel
    int score = 0;           // the stored total score once won
    double realSeconds = 0;  // wall-clock time the level took to play
};

struct AutoplayResult {
    std::vector<LevelPlayed> won;
    // Why the bot stopped short: the level, the task and what it saw.
    std::optional<std::string> failure;
    // What stopped the run from outside the game (a store or trace that failed), at the end of
    // the frame in which it happened.
    std::optional<std::string> stopped;
};

// What stops a bot's run from outside the game: a message to stop with, or none to go on.
using BotStopCheck = std::function<std::optional<std::string>()>;

// The table of the levels won, the store's progress keys and the real time of the run.
void writeAutoplaySummary(std::ostream& out, const AutoplayResult& result, PreferenceStore& store, double realSeconds);

class Autoplay {
public:
    // `progress` receives one line per level won.
    Autoplay(Engine& engine, AutoplayOptions options, std::ostream& progress);

    // Plays the launched engine's run until the last level's win panel has been passed; stops
    // early, with the failure, when the bot cannot make progress, and after the first frame at
    // whose end `stop` gives a message.
    AutoplayResult play(const BotStopCheck& stop = {});
    // Calls `observe` after every frame the bot plays (a test watching the whole game).
    void afterEachFrame(std::function<void()> observe) { afterEachFrame_ = std::move(observe); }

private:
    enum class TargetKind { Task, Kitchen, Serve };  // a task or order point, the galley, a serve point
    struct Target {
        SceneObject* object = nullptr;
        TargetKind kind = TargetKind::Task;
        std::size_t dish = 0;  // the menu number of a serve point's dish
    };
    using DishCounts = std::array<int, dishes::Menu.size()>;  // by menu number
    // The food on screen: the serve points in the cabin, the dishes on the tray, the galley.
    struct Food {
        std::vector<Target> servePoints;
        DishCounts carried{};  // on the tray
        SceneObject* kitchen = nullptr;
        std::vector<Target> tasks;  // the task and order points of the level's queue
    };

    // One frame's decisions, taken before the frame runs: at most one press, and the stick.
    void act();
    void mainMenu();
    void levelSelect();
    void shop();
    void level();
    void startLevel(const SceneObject& controller, int level);
    // Presses the first of `names` the player can press; true when it pressed one.
    bool pressFirst(std::span<const ViewName> names);
    bool pressFirst(std::initializer_list<ViewName> names) {
        return pressFirst(std::span(names.begin(), names.size()));
    }
    bool press(SceneObject* button);
    // False while the bot is still reacting to its last press or to a change of the buttons.
    bool mayPress() const;
    long reactionFrames() const;
    bool lostPanelShown();
    void wonPanel();
    Food food() const;
    // The dishes the serve points want beyond those on the tray, in menu order, one per serving.
    static std::vector<std::string> dishesToPick(const Food& seen);
    std::optional<Target> chooseTarget() const;
    // Works the food panel that is open, or the order confirm shown; false when neither is.
    bool workPanels();
    // Slides out the panel a galley or serve point offers.
    void openPanelAt(const Target& target);
    // Walks toward `goal` along a route planned for `routeKey` (a point's serial); true once
    // standing on it.
    bool walkTo(std::uint64_t routeKey, Vec3 goal);
    static constexpr std::uint64_t StepOffRoute = ~std::uint64_t{0};
    void holdStick(Vec2 axes);
    void releaseStick();
    void checkBudget();
    void fail(const std::string& what);
    std::string taskName() const;
    std::string whatItSees() const;
    SceneObject* rig() const;

    Engine& engine_;
    PlayerView view_;
    ViewNameList lostPanels_, levelRoots_;  // asked every frame of a level
    AutoplayOptions options_;
    std::ostream& progress_;
    AutoplayResult result_;
    bool finished_ = false;

    int wantedLevel_;
    bool avatarChosen_ = false;
    std::string screen_;         // the scene last acted on
    long screenSinceFrame_ = 0;  // its first frame, or that of the last press on it
    // The bot presses once the buttons on screen have stayed the same for a moment.
    std::vector<std::uint64_t> shownButtons_;
    std::vector<std::uint64_t> buttonsNow_;  // this frame's, kept for its storage
    long buttonsChangedFrame_ = 0;
    long nextPressFrame_ = 0;

    // The level being played.
    std::uint64_t controllerSerial_ = 0;
    int level_ = 0;
    long levelStartFrame_ = 0;
    double levelStartGameTime_ = 0;
    std::chrono::steady_clock::time_point levelStartClock_;
    bool winRecorded_ = false;
    std::string task_;                                       // what the bot was doing, for messages
    long arrivedFrame_ = -1;                                 // when the bot came to stand on its target
    int panelToggles_ = 0;                                   // panel buttons pressed on the current point
    long idleFrames_ = 0;                                    // frames on its target with nothing happening
    std::set<std::uint64_t> steppedOff_;                     // points it stepped off once
    std::optional<std::pair<std::uint64_t, Vec3>> stepOff_;  // the point, and where to step to

    // The route being walked.
    std::uint64_t routeTarget_ = 0;
    Vec3 routeGoal_{};
    std::vector<Vec3> route_;
    std::size_t routeStep_ = 0;
    float bestDistance_ = 0;
    long bestDistanceFrame_ = 0;
    int replans_ = 0;
    std::optional<Vec2> stick_;
    std::function<void()> afterEachFrame_;
};

}  // namespace velquora
