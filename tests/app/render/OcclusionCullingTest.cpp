// Leaving out what the walls, floors and ceilings hide changes no pixel of the 3D view: frames
// of the bot's whole game, in landscape and portrait, drawn with and without the occlusion
// culling, are the same picture.

#include "app/render/Gl.h"
#include "app/render/OffscreenContext.h"
#include "app/render/SceneRenderer.h"
#include "content/models/Models.h"
#include "platform/RenderList.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

#include <vector>

namespace velquora {
namespace {

constexpr int Long = 480, Short = 270;
// A picture every this many frames.
constexpr int Every = 45;

std::vector<std::uint8_t> drawn(SceneRenderer& renderer, const RenderList& list, int width, int height, bool culling) {
    renderer.setOcclusionCulling(culling);
    renderer.draw(list, width, height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST(OcclusionCulling, ChangesNoPixelOverTheBotsWholeGame) {
    OffscreenContext context(Long, Long);
    SceneRenderer renderer(modelLibrary());
    testing::WholeGame game;
    Engine& engine = *game.engine;
    int compared = 0, differing = 0;
    long culledTriangles = 0;
    std::string first;
    const AutoplayResult result = game.play([&] {
        if (engine.frame() % Every != 0) return;
        const RenderList list = extractRenderList(engine, modelLibrary().wallLayers());
        for (const auto& [width, height] : {std::pair{Long, Short}, std::pair{Short, Long}}) {
            const std::vector<std::uint8_t> all = drawn(renderer, list, width, height, false);
            const long allTriangles = renderer.stats().triangles;
            const std::vector<std::uint8_t> culled = drawn(renderer, list, width, height, true);
            culledTriangles += allTriangles - renderer.stats().triangles;
            ++compared;
            if (all != culled && ++differing == 1)
                first = "frame " + std::to_string(engine.frame()) + " at " + std::to_string(width) + "x" +
                        std::to_string(height);
        }
    });
    ASSERT_FALSE(result.failure) << *result.failure;
    EXPECT_GT(compared, 500);
    EXPECT_EQ(differing, 0) << differing << " of " << compared << " pictures differ, the first " << first;
    // It does leave things out.
    EXPECT_GT(culledTriangles, 1000L * compared);
}

}  // namespace
}  // namespace velquora
