/*
 * Tests the moving of weight between terrain layers at three levels: the static
 * UpdateTerrainTexture on bare maps, applyLayerMoves against a slow reference, and the script in
 * the Terrain scene, driven by keys and by direct calls. The map tests reduce a map to its first
 * cell of four weights, or compare all weights exactly. The scene tests go through TerrainRun,
 * which writes the first cell into the terrain, steps the engine and reads the cell back. Keys
 * have to be set before a step, because a frame reads them at its start.
 */
#include "support/GameRun.h"

#include "content/TerrainScene.h"
#include "movement/TerrainTextureChanger.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace velquora {
namespace {

using Move = TerrainTextureChanger::LayerMove;
using Cell = std::array<float, 4>;
using testing::launchGame;
using testing::traceCount;

// A 2 × 2 map of four layers whose first cell is `cell`; the others stay 0.
SplatMap mapWithFirstCell(Cell cell) {
    SplatMap map = SplatMap::filled(2, 2, 4);
    for (int layer = 0; layer < 4; ++layer) map.at(0, 0, layer) = cell[static_cast<std::size_t>(layer)];
    return map;
}

Cell firstCell(const SplatMap& map) { return {map.at(0, 0, 0), map.at(0, 0, 1), map.at(0, 0, 2), map.at(0, 0, 3)}; }

// The move as written: the whole map read into a copy indexed [i][j][layer], every cell moved,
// the copy written back.
void moveWholeMap(SplatMap& map, int from, int to) {
    // Built in the [i][j][layer] order of the loops below, so the outer size is the width, the
    // middle one the height and the inner one the layer count.
    std::vector<std::vector<std::vector<float>>> copy(
        static_cast<std::size_t>(map.width),
        std::vector<std::vector<float>>(static_cast<std::size_t>(map.height),
                                        std::vector<float>(static_cast<std::size_t>(map.layers))));
    for (int i = 0; i < map.width; ++i)
        for (int j = 0; j < map.height; ++j)
            for (int layer = 0; layer < map.layers; ++layer) copy[i][j][layer] = map.at(i, j, layer);
    for (int i = 0; i < map.width; ++i)
        for (int j = 0; j < map.height; ++j) {
            // The larger weight must reach the target before the source is cleared: 0.6 and 0.4
            // become 0 and 0.6, while clearing first would leave 0.4. With from equal to to, the
            // clearing line would wipe the weight, and a layer outside the map would index past
            // the inner vector, so callers must filter out both kinds of move.
            copy[i][j][to] = std::max(copy[i][j][from], copy[i][j][to]);
            copy[i][j][from] = 0;
        }
    for (int i = 0; i < map.width; ++i)
        for (int j = 0; j < map.height; ++j)
            for (int layer = 0; layer < map.layers; ++layer) map.at(i, j, layer) = copy[i][j][layer];
}

TEST(TerrainTextureChanger, MovesTheLargerWeightOntoTheTargetAndClearsTheSourceWithoutRenormalising) {
    struct Case {
        Cell before;
        int from, to;
        Cell after;
    };
    // The larger weight replaces the target instead of being added to it, so a cell's sum may
    // fall: 0.2 and 0.7 become 0 and 0.7, and the total drops from 0.9 to 0.7.
    const Case cases[] = {
        {{0.6f, 0.4f, 0, 0}, 0, 1, {0, 0.6f, 0, 0}},
        {{0.2f, 0.7f, 0, 0}, 0, 1, {0, 0.7f, 0, 0}},
        {{0, 0, 0.5f, 0.25f}, 2, 3, {0, 0, 0, 0.5f}},
        {{0.5f, 0, 0.5f, 0}, 0, 4, {0.5f, 0, 0.5f, 0}},   // no layer 4: unchanged
        {{0.5f, 0, 0.5f, 0}, -1, 2, {0.5f, 0, 0.5f, 0}},  // no layer -1: unchanged
        {{0.5f, 0, 0.5f, 0}, 2, 2, {0.5f, 0, 0.5f, 0}},   // onto itself: the weight stays
    };
    for (const Case& c : cases) {
        SplatMap map = mapWithFirstCell(c.before);
        TerrainTextureChanger::UpdateTerrainTexture(map, c.from, c.to);
        EXPECT_EQ(firstCell(map), c.after) << c.from << " -> " << c.to;
        // The source is 0 after the first call, so the maximum with the target is the target
        // itself and a second call has nothing left to change.
        TerrainTextureChanger::UpdateTerrainTexture(map, c.from, c.to);
        EXPECT_EQ(firstCell(map), c.after) << "repeating " << c.from << " -> " << c.to << " changes nothing";
    }
}

TEST(TerrainTextureChanger, EveryCellOfANonSquareMapIsMovedOnceAndAMismatchedOrEmptyMapIsLeftAlone) {
    // Width and height differ so that code which mixes up the two indices misses cells or moves
    // the wrong ones.
    SplatMap wide = SplatMap::filled(5, 3, 4);
    // With a height of 3 the factor i * 3 + j + 1 runs from 1 to 15, so each cell holds its own
    // weight and one taken from the wrong place shows. Layer 2 starts at 0, so its expected result
    // is exactly the old weight of layer 0.
    for (int i = 0; i < wide.width; ++i)
        for (int j = 0; j < wide.height; ++j) wide.at(i, j, 0) = 0.1f * static_cast<float>(i * wide.height + j + 1);
    const SplatMap before = wide;
    TerrainTextureChanger::UpdateTerrainTexture(wide, 0, 2);
    for (int i = 0; i < wide.width; ++i)
        for (int j = 0; j < wide.height; ++j) {
            EXPECT_EQ(wide.at(i, j, 0), 0) << i << "," << j;
            EXPECT_EQ(wide.at(i, j, 2), before.at(i, j, 0)) << i << "," << j;
        }

    // The stated size calls for 4 * 4 * 4 = 64 weights, and the vector is cut to 10. Since all are
    // 0.5, even a partly performed move would show as zeros in layer 0.
    SplatMap mismatched = SplatMap::filled(4, 4, 4, 0.5f);
    mismatched.weights.resize(10);  // fewer weights than its size says
    const SplatMap kept = mismatched;
    TerrainTextureChanger::UpdateTerrainTexture(mismatched, 0, 1);
    EXPECT_EQ(mismatched.weights, kept.weights);

    SplatMap empty;
    TerrainTextureChanger::UpdateTerrainTexture(empty, 0, 1);
    EXPECT_TRUE(empty.weights.empty());
}

TEST(TerrainTextureChanger, OnePassOfSeveralMovesEqualsTheMovesAppliedOneWholeMapAtATime) {
    // The fixed seed repeats the same weights and moves on each run with a given standard library,
    // so a failing size and round can be reproduced.
    std::mt19937 random(12);
    std::uniform_real_distribution<float> weight(0, 1);
    std::uniform_int_distribution<int> layer(-1, 4);  // now and then a layer the map lacks
    // Sides around the pass's block size, square and not.
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 7}, {45, 45}, {64, 33}, {100, 100}};
    for (const auto& [width, height] : sizes) {
        for (int round = 0; round < 4; ++round) {
            SplatMap fused = SplatMap::filled(width, height, 4);
            for (float& w : fused.weights) w = weight(random);
            SplatMap oneByOne = fused;
            // Rounds 0 to 3 use 1, 5, 9 and 13 moves, so both a single move and long chains are
            // covered.
            std::vector<Move> moves(static_cast<std::size_t>(1 + round * 4));
            // Braces evaluate from left to right, so the source layer is drawn before the target.
            for (Move& move : moves) move = {layer(random), layer(random)};

            TerrainTextureChanger::applyLayerMoves(fused, moves);
            // The reference has no guard of its own, so moves onto the same layer or outside 0 to
            // 3 are skipped here, and applyLayerMoves must treat them as no change. The order of
            // the list matters: 0 to 1 followed by 1 to 2 carries the weight on to layer 2, while
            // the reverse order leaves it in layer 1.
            for (const Move& move : moves)
                if (move.from != move.to && move.from >= 0 && move.from < 4 && move.to >= 0 && move.to < 4)
                    moveWholeMap(oneByOne, move.from, move.to);
            // Exact comparison of floats is right here, because a move only picks one of two
            // stored weights or writes 0 and so never rounds.
            EXPECT_EQ(fused.weights, oneByOne.weights) << width << "x" << height << ", round " << round;
        }
    }
}

// The Terrain scene with its first cell set to `cell`.
struct TerrainRun {
    // Must stay declared before terrain, whose initializer looks the object up in this run.
    testing::GameRun run = launchGame(SceneNames::Terrain);
    TerrainRef terrain = run.find("terrain").terrain();

    explicit TerrainRun(Cell cell) {
        // Starts from the terrain's own map, because setSplatMap ignores a map of another size.
        SplatMap map = terrain.splatMap();
        for (int layer = 0; layer < 4; ++layer) map.at(0, 0, layer) = cell[static_cast<std::size_t>(layer)];
        terrain.setSplatMap(map);
    }
    // Holds `key` for one frame, then runs one frame without it.
    void tap(Key key) {
        // The first step sees the key go down and the second sees it go up, so a tap covers
        // handlers for either edge.
        run.engine->setKeyHeld(key, true);
        run.engine->step();
        run.engine->setKeyHeld(key, false);
        run.engine->step();
    }
    Cell first() const { return firstCell(terrain.splatMap()); }
};

TEST(TerrainTextureChanger, KeysMoveEveryOtherLayerOntoOneAsTheirRowsRead) {
    {
        TerrainRun pureGreen({1, 0, 0, 0});
        pureGreen.tap(Key::P);
        EXPECT_EQ(pureGreen.first(), (Cell{0, 0, 0, 1})) << "P: onto layer 3";
        pureGreen.tap(Key::O);
        EXPECT_EQ(pureGreen.first(), (Cell{1, 0, 0, 0})) << "O: back onto green";
    }
    {
        // Two equal weights show that the maximum is taken and not the sum: J leaves 0.5 on layer
        // 2, not 1.
        TerrainRun greenAndDesert({0.5f, 0, 0.5f, 0});
        greenAndDesert.tap(Key::J);
        EXPECT_EQ(greenAndDesert.first(), (Cell{0, 0, 0.5f, 0})) << "J: onto desert";
        greenAndDesert.tap(Key::N);
        EXPECT_EQ(greenAndDesert.first(), (Cell{0, 0.5f, 0, 0})) << "N: onto snow";
    }
    // In the second pair, space moves max(0.5, 0.3) = 0.5 onto layer 3 and C brings 0.5 back, so
    // the 0.3 that layer 3 held at first is gone.
    for (const auto& [cell, after] :
         {std::pair{Cell{1, 0, 0, 0}, Cell{1, 0, 0, 0}}, std::pair{Cell{0.5f, 0, 0, 0.3f}, Cell{0.5f, 0, 0, 0}}}) {
        TerrainRun spaceThenC(cell);
        spaceThenC.tap(Key::Space);
        EXPECT_EQ(spaceThenC.first()[0], 0) << "space: green onto layer 3";
        spaceThenC.run.engine->setKeyHeld(Key::C, true);
        spaceThenC.tap(Key::C);  // released in the frame after
        EXPECT_EQ(spaceThenC.first(), after) << "C released: layer 3 back onto green";
    }
}

TEST(TerrainTextureChanger, LogsSEveryFrameAndSsddForEachListedKeyButNotForC) {
    TerrainRun terrain({1, 0, 0, 0});
    const long framesBefore = terrain.run.engine->frame();
    terrain.run.engine->run(3);
    EXPECT_EQ(traceCount(terrain.run, TraceKind::Log, "s"), 3);

    // All five keys go down in one frame and give five lines; in the next frame the four letter
    // keys are still held and log again.
    for (Key key : {Key::P, Key::O, Key::J, Key::N, Key::Space}) terrain.run.engine->setKeyHeld(key, true);
    terrain.run.engine->step();
    const long held = terrain.run.engine->frame();
    EXPECT_EQ(traceCount(terrain.run, TraceKind::Log, "s", held), 1);
    EXPECT_EQ(traceCount(terrain.run, TraceKind::Log, "ssdd", held), 5);
    terrain.run.engine->step();
    EXPECT_EQ(traceCount(terrain.run, TraceKind::Log, "ssdd", held + 1), 4) << "space only on its way down";

    // The last step is the frame in which C goes up, which moves layers but must log no "ssdd".
    for (Key key : {Key::P, Key::O, Key::J, Key::N, Key::Space}) terrain.run.engine->setKeyHeld(key, false);
    terrain.run.engine->setKeyHeld(Key::C, true);
    terrain.run.engine->step();
    terrain.run.engine->setKeyHeld(Key::C, false);
    terrain.run.engine->step();
    EXPECT_EQ(traceCount(terrain.run, TraceKind::Log, "ssdd", terrain.run.engine->frame()), 0);
    // Counts the whole run: 3 + 1 + 1 + 1 + 1 = 7 frames, each with one "s" whatever keys were
    // held.
    EXPECT_EQ(traceCount(terrain.run, TraceKind::Log, "s"),
              static_cast<int>(terrain.run.engine->frame() - framesBefore));
}

TEST(TerrainTextureChanger, NamedSwapsMoveTheirLayersAndDoNothingWithoutATerrain) {
    using Swap = void (TerrainTextureChanger::*)();
    struct Case {
        Swap swap;
        int from, to;
    };
    // The pairs follow one numbering of the layers: green 0, snow 1, desert 2.
    const Case cases[] = {{&TerrainTextureChanger::greenToSnow, 0, 1},   {&TerrainTextureChanger::desertToGreen, 2, 0},
                          {&TerrainTextureChanger::greenToDesert, 0, 2}, {&TerrainTextureChanger::desertToSnow, 2, 1},
                          {&TerrainTextureChanger::SnowToGreen, 1, 0},   {&TerrainTextureChanger::SnowTODesert, 1, 2}};
    for (const Case& c : cases) {
        Cell cell{};
        cell[static_cast<std::size_t>(c.from)] = 0.75f;
        // A new scene for each case, so that no weight from an earlier swap is left in the cell.
        TerrainRun terrain(cell);
        auto changer = scriptOn<TerrainTextureChanger>(terrain.run.find("TerrainTextureChanger"));
        ASSERT_TRUE(changer);
        (changer.get()->*c.swap)();
        Cell after{};
        after[static_cast<std::size_t>(c.to)] = 0.75f;
        EXPECT_EQ(terrain.first(), after) << c.from << " -> " << c.to;
    }
    TerrainTextureChanger detached;
    detached.greenToSnow();  // a missing terrain: nothing to move, nothing to crash on
}

}  // namespace
}  // namespace velquora
