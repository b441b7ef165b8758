#pragma once
// What sets the ten levels apart, one row per level, read by the level controller, the task
// scripts and the level builders so that each fact is written once.

#include "levelplay/ProgressKeys.h"

#include <array>
#include <iterator>
#include <string_view>

namespace velquora {

// One step of a level's opening, run by the level controller's setup in the row's order.
enum class OpeningStep {
    None,                  // fills the places a row does not use
    StartLevel,            // place the avatar rig at the level's start pose
    Card,                  // start the instruction card
    TourOrCard,            // the card once the tutorial has been seen, else the camera tour without the play camera
    ShowAvatar,            // show the row's avatar model on the avatar rig
    ShowPlane,             // show the aircraft (left as authored where a row does not show it)
    ReleaseL1Passengers,   // show the level-1 passengers one after another
    ReleaseL10Passengers,  // the same for level 10
    CutSceneTwo,
    CutScene5,
    CutScene7,
};

// What the captain says when the attendant answers the cabin phone, and how the call ends.
enum class CaptainsCall {
    None,        // the speech box keeps its text and the call ends with the joystick hidden
    ReadyToFly,  // the captain thanks the attendant and the level is won
    TeaOrder,    // the captain orders two teas and the serving tasks are shown
};

struct LevelRules {
    int level = 0;
    double time = 0;               // seconds of level time, given in full again by the instruction card's OK
    std::string_view objective{};  // the text of the instruction card and the info card
    std::array<OpeningStep, 4> opening{};
    int avatarModel = 0;  // the child of the avatar rig that the opening shows
    // What the instruction card's OK starts besides play.
    bool runButton = false;            // the run toggle RunFast is shown
    bool seatsPassengers = false;      // the joystick waits while the passengers walk to their seats
    bool ratePrompt = false;           // the rate prompt comes 3 s into play
    bool orderButtonOnResume = false;  // resuming from the pause panel shows the order panel again
    // The key that stores 1 when the win sequence ends (a shop avatar unlocked), or null.
    const char* unlockKey = nullptr;
    // Right dishes that win the level; 0 where serving never wins it.
    int dishesToWin = 0;
    // The order confirm GameManager.OrderOk shows the next order point while the orders
    // confirmed before it are fewer than this; 0 where it chains none.
    int chainedOrders = 0;
    CaptainsCall captainsCall = CaptainsCall::None;
    // Walking up to the first order point, and confirming it, brings up the ordering hint.
    bool orderHint = false;
    // An order point's own confirm shows the next task.
    bool orderPointShowsNext = true;
};

namespace LevelTableRows {
using enum OpeningStep;
inline constexpr LevelRules Rows[] = {
    {.level = 1,
     .time = 300,
     .objective = "Go and Enter in the Plane with Passengers...",
     .opening = {StartLevel, TourOrCard, ShowAvatar, ReleaseL1Passengers},
     .avatarModel = 0,
     .runButton = true},
    {.level = 2,
     .time = 130,
     .objective = "Make sure all the Passengers take their seats safely...",
     .opening = {ShowAvatar, ShowPlane, Card, StartLevel},
     .avatarModel = 0,
     .seatsPassengers = true,
     .captainsCall = CaptainsCall::ReadyToFly},
    {.level = 3,
     .time = 200,
     .objective = "The Plane has taken off! Its time to Serve the Passengers...",
     .opening = {ShowPlane, ShowAvatar, CutSceneTwo},
     .avatarModel = 1,
     .ratePrompt = true,
     .orderButtonOnResume = true,
     .unlockKey = PrefKeys::Car1,
     .dishesToWin = 2,
     .chainedOrders = 1,
     .orderHint = true},
    {.level = 4,
     .time = 190,
     .objective = "Make sure you Serve the right food to the right Passenger...",
     .opening = {ShowPlane, ShowAvatar, Card, StartLevel},
     .avatarModel = 1,
     .orderButtonOnResume = true,
     .dishesToWin = 4,
     .chainedOrders = 3},
    {.level = 5,
     .time = 250,
     .objective = "Serve the Captains as well as the Passengers what they wanted...",
     .opening = {ShowAvatar, CutScene5, ShowPlane},
     .avatarModel = 1,
     .orderButtonOnResume = true,
     .dishesToWin = 3,
     .captainsCall = CaptainsCall::TeaOrder},
    {.level = 6,
     .time = 200,
     .objective = "An Old lady wants something! go and ask, and serve the other passengers...",
     .opening = {ShowPlane, ShowAvatar, Card, StartLevel},
     .avatarModel = 1,
     .orderButtonOnResume = true,
     .unlockKey = PrefKeys::Car2,
     .dishesToWin = 4},
    {.level = 7,
     .time = 120,
     .objective = "The Plane looks in danger! incase, Give Parachuts to all the Passengers in the Plane...",
     .opening = {ShowPlane, ShowAvatar, CutScene7, StartLevel},
     .avatarModel = 1,
     .orderButtonOnResume = true},
    {.level = 8,
     .time = 200,
     .objective = "Serve food to the Passengers as they wanted...",
     .opening = {ShowPlane, ShowAvatar, Card, StartLevel},
     .avatarModel = 0,
     .dishesToWin = 6,
     .orderPointShowsNext = false},
    {.level = 9,
     .time = 300,
     .objective = "Be carefull, don't serve the wrong dish...",
     .opening = {ShowPlane, ShowAvatar, Card, StartLevel},
     .avatarModel = 1,
     .dishesToWin = 6,
     .chainedOrders = 5},
    {.level = 10,
     .time = 120,
     .objective = "Your Job is done safely, Go back to the Airport building...",
     .opening = {ReleaseL10Passengers, ShowAvatar, Card, StartLevel},
     .avatarModel = 1,
     .runButton = true},
};
}  // namespace LevelTableRows

// The rows, level 1 first.
inline constexpr const auto& LevelTable = LevelTableRows::Rows;
inline constexpr int LevelCount = static_cast<int>(std::size(LevelTable));

// The row of level `level`, or null for a number outside 1 to LevelCount.
constexpr const LevelRules* rulesOfLevel(int level) {
    return level >= 1 && level <= LevelCount ? &LevelTable[level - 1] : nullptr;
}

static_assert(
    [] {
        for (int index = 0; index < LevelCount; ++index)
            if (LevelTable[index].level != index + 1) return false;
        return true;
    }(),
    "the rows are numbered 1, 2, ... in order");

}  // namespace velquora
