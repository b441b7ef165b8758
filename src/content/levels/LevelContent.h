#pragma once
// A level's own content: each level has its builder (levels/Level1.cpp …), which creates the
// children of the level root in order. Every root holds the level's task queue, whose
// children are the level's task objects in the order they are shown; a task object is named
// after its script (numbered from 0 when there are several).

#include "content/LevelSceneParts.h"
#include "content/levels/CabinSeating.h"

#include <string>
#include <vector>

namespace velquora {

class LevelContent {
public:
    LevelContent(const LevelSceneBuild& build, SceneObject& root, int level)
        : build(build), gm(build.gm), root(root), level(level) {}

    const LevelSceneBuild& build;
    GameManager& gm;
    SceneObject& root;  // levels[level - 1]
    const int level;

    // An author of the level root's next children.
    Author author() const { return build.under(root); }
    // The task queue "TaskQueue", as the root's next child.
    SceneObject& addTaskQueue() const;
    // The set of the level's opening cut scene, "CutSceneSet" + level, with its camera; it
    // comes before the task queue, which moves up to child 0 once the cut scene removes it.
    SceneObject& addCutSceneSet() const;
};

// --- Orders ---
// An order point of a passenger who wants `dish`, named after the dish, standing `at` (in the
// aisle beside the passenger's seat), as the next child of `parent`: shown, or hidden until a
// task shows it.
SceneObject& addOrderPoint(const LevelContent& level, SceneObject& parent, const char* dish, Vec3 at, bool shown);
// An order point in the aisle at `row`, with the passenger who orders seated beside it on `side`
// as the next child "Passenger" + row of `passengers`.
SceneObject& addSeatedOrder(const LevelContent& level, SceneObject& parent, const Author& passengers, const char* dish,
                            int row, SeatSide side, bool shown);

// --- The captain's call ---
// The phone point "CallReady" before the cabin phone, as the next child of `tasks`: shown, or
// hidden until a task shows it. It holds the attendant facing the phone on the wall, so that
// pushing on walks her into that wall and she stays at the phone.
SceneObject& addPhonePoint(const LevelContent& level, const Author& tasks, bool shown);

void buildLevel1(const LevelContent& level);
void buildLevel2(const LevelContent& level);
void buildLevel3(const LevelContent& level);
void buildLevel4(const LevelContent& level);
void buildLevel5(const LevelContent& level);
void buildLevel6(const LevelContent& level);
void buildLevel7(const LevelContent& level);
void buildLevel8(const LevelContent& level);
void buildLevel9(const LevelContent& level);
void buildLevel10(const LevelContent& level);

}  // namespace velquora
