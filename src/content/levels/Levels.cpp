/*
 * Builds the levels by walking two tables in step, the builder functions and the start poses. Each
 * pass creates a hidden level root and a shown start pose, then hands the root to its builder to
 * fill.
 */
#include "content/CabinLayout.h"
#include "content/levels/LevelContent.h"
#include "levelplay/LevelTable.h"

#include <iterator>

namespace velquora {

namespace {

using LevelBuilder = void (*)(const LevelContent&);
constexpr LevelBuilder LevelBuilders[] = {buildLevel1, buildLevel2, buildLevel3, buildLevel4, buildLevel5,
                                          buildLevel6, buildLevel7, buildLevel8, buildLevel9, buildLevel10};
// The loop indexes both tables up to LevelCount, so a missing entry stops the build here instead
// of being read past the end.
static_assert(std::size(LevelBuilders) == LevelCount, "one builder per level");
static_assert(std::size(layout::LevelStartPoses) == LevelCount, "one start pose per level");

}  // namespace

void buildLevels(const LevelSceneBuild& build) {
    GameManager& gm = build.gm;
    const Author levelsRoot = build.under(build.roots().shown("Levels"));
    for (int index = 0; index < LevelCount; ++index) {
        SceneObject& root = levelsRoot.hiddenEntry(FIELD(gm, levels));
        SceneObject& pose = levelsRoot.shownEntry(FIELD(gm, LevelPositions));
        const layout::StartPose& start = layout::LevelStartPoses[index];
        pose.setPosition(start.position);
        pose.setRotation(Quat::fromEuler(0, start.heading, 0));
        // Level numbers start at 1, so index 0 runs buildLevel1 with level 1. The LevelContent is
        // a temporary, gone once the builder returns.
        LevelBuilders[index](LevelContent(build, root, index + 1));
    }
}

}  // namespace velquora
