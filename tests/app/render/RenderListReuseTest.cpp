#include "app/render/AllocationCount.h"
#include "app/render/ScreenStates.h"
#include "content/models/Models.h"
#include "platform/RenderList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace velquora {
namespace {

// A displayed frame fills the list it kept: once it has been filled, a frame of an unchanged
// level allocates nothing for it, and the list holds what a new one would.
TEST(RenderListReuse, AWarmFrameOfALevelInPlayAllocatesNothing) {
    const auto found = std::find_if(screenStates().begin(), screenStates().end(), [](const ScreenState& state) {
        return std::string_view(state.name) == "level-in-play-after-interstitial";
    });
    ASSERT_NE(found, screenStates().end());
    const std::unique_ptr<Engine> engine = reachState(*found);
    const LayerMask walls = modelLibrary().wallLayers();
    RenderList kept;
    extractRenderList(*engine, walls, kept);
    ASSERT_GT(kept.items.size(), 50u) << "the cabin is in view";
    ASSERT_FALSE(kept.hudEntries.empty());
    ASSERT_TRUE(kept.camera);

    const long before = testing::allocationCount();
    extractRenderList(*engine, walls, kept);
    EXPECT_EQ(testing::allocationCount() - before, 0);
    EXPECT_TRUE(kept == extractRenderList(*engine, walls));
}

}  // namespace
}  // namespace velquora
