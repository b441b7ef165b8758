#include "movement/TerrainTextureChanger.h"

#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace velquora {

namespace {

constexpr int Green = 0;
constexpr int Snow = 1;
constexpr int Desert = 2;
constexpr int Fourth = 3;

// Cells per block of the pass: 512 four-layer cells are 8 KiB, which stay in the first-level
// cache, with their runs by layer, while every move runs over them.
constexpr std::size_t BlockCells = 512;
// How far ahead of the block the pass asks for the map, in weights (4 KiB).
constexpr std::size_t PrefetchWeights = 1024;

// One move over `count` cells of any number of layers.
void moveLayer(float* cells, std::size_t count, std::size_t layers, int from, int to) {
    float* const source = cells + from;
    float* const target = cells + to;
    for (std::size_t at = 0; at < count * layers; at += layers) {
        target[at] = std::max(source[at], target[at]);
        source[at] = 0;
    }
}

// Four layers, the usual case, four cells at a time: a block is turned into one run of weights
// per layer, each move is one vector loop over two runs (the same std::max, so the same result
// for every value), and the runs are turned back into cells. A layer a move has emptied is only
// noted, and written as zeros on the way back.
using FourFloats = float __attribute__((vector_size(16)));

// Cells a, b, c, d in; layers 0 to 3 of those cells out (and the same the other way).
inline void transpose(FourFloats& a, FourFloats& b, FourFloats& c, FourFloats& d) {
    const FourFloats ab01 = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const FourFloats ab23 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const FourFloats cd01 = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const FourFloats cd23 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector(ab01, cd01, 0, 1, 4, 5);
    b = __builtin_shufflevector(ab01, cd01, 2, 3, 6, 7);
    c = __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5);
    d = __builtin_shufflevector(ab23, cd23, 2, 3, 6, 7);
}

FourFloats load(const float* at) {
    FourFloats value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
void store(float* at, FourFloats value) { std::memcpy(at, &value, sizeof value); }

// `count` is a multiple of 4.
void moveFourLayers(float* cells, std::size_t count, std::span<const TerrainTextureChanger::LayerMove> moves) {
    alignas(64) float runs[4][BlockCells];
    for (std::size_t cell = 0; cell < count; cell += 4) {
        __builtin_prefetch(cells + cell * 4 + PrefetchWeights);
        FourFloats a = load(cells + cell * 4), b = load(cells + cell * 4 + 4), c = load(cells + cell * 4 + 8),
                   d = load(cells + cell * 4 + 12);
        transpose(a, b, c, d);
        store(runs[0] + cell, a);
        store(runs[1] + cell, b);
        store(runs[2] + cell, c);
        store(runs[3] + cell, d);
    }
    bool emptied[4] = {};
    for (const TerrainTextureChanger::LayerMove& move : moves) {
        float* const from = runs[move.from];
        float* const to = runs[move.to];
        if (emptied[move.from] && emptied[move.to]) continue;  // the larger of 0 and 0
        if (emptied[move.from]) {
            for (std::size_t i = 0; i < count; ++i) to[i] = std::max(0.0f, to[i]);
        } else if (emptied[move.to]) {
            for (std::size_t i = 0; i < count; ++i) to[i] = std::max(from[i], 0.0f);
        } else {
            for (std::size_t i = 0; i < count; ++i) to[i] = std::max(from[i], to[i]);
        }
        emptied[move.from] = true;
        emptied[move.to] = false;
    }
    const FourFloats zeros{};
    for (std::size_t cell = 0; cell < count; cell += 4) {
        FourFloats a = emptied[0] ? zeros : load(runs[0] + cell), b = emptied[1] ? zeros : load(runs[1] + cell),
                   c = emptied[2] ? zeros : load(runs[2] + cell), d = emptied[3] ? zeros : load(runs[3] + cell);
        transpose(a, b, c, d);
        store(cells + cell * 4, a);
        store(cells + cell * 4 + 4, b);
        store(cells + cell * 4 + 8, c);
        store(cells + cell * 4 + 12, d);
    }
}

}  // namespace

void TerrainTextureChanger::UpdateTerrainTexture(SplatMap& terrainData, int textureNumberFrom, int textureNumberTo) {
    const LayerMove moves[] = {{textureNumberFrom, textureNumberTo}};
    applyLayerMoves(terrainData, moves);
}

void TerrainTextureChanger::applyLayerMoves(SplatMap& terrainData, std::span<const LayerMove> moves) {
    if (!terrainData.valid() || terrainData.layers == 0) return;
    const int layers = terrainData.layers;
    auto applies = [layers](const LayerMove& move) {
        return move.from != move.to && move.from >= 0 && move.from < layers && move.to >= 0 && move.to < layers;
    };
    // The moves that change something, in their order.
    std::vector<LayerMove> valid;
    std::copy_if(moves.begin(), moves.end(), std::back_inserter(valid), applies);
    if (valid.empty()) return;
    const std::size_t stride = static_cast<std::size_t>(layers);
    const std::size_t cells = terrainData.weights.size() / stride;
    float* const weights = terrainData.weights.data();
    for (std::size_t first = 0; first < cells; first += BlockCells) {
        const std::size_t count = std::min(BlockCells, cells - first);
        float* const block = weights + first * stride;
        const std::size_t vectorCells = layers == 4 ? count / 4 * 4 : 0;
        if (vectorCells > 0) moveFourLayers(block, vectorCells, valid);
        for (const LayerMove& move : valid)
            moveLayer(block + vectorCells * stride, count - vectorCells, stride, move.from, move.to);
    }
}

void TerrainTextureChanger::move(int from, int to) {
    if (Terrain* data = terrain.get()) UpdateTerrainTexture(data->splatMap, from, to);
}

void TerrainTextureChanger::greenToSnow() { move(Green, Snow); }
void TerrainTextureChanger::desertToGreen() { move(Desert, Green); }
void TerrainTextureChanger::greenToDesert() { move(Green, Desert); }
void TerrainTextureChanger::desertToSnow() { move(Desert, Snow); }
void TerrainTextureChanger::SnowToGreen() { move(Snow, Green); }
void TerrainTextureChanger::SnowTODesert() { move(Snow, Desert); }

void TerrainTextureChanger::eachFrame() {
    // The frame's moves are gathered in key order and made in one pass at the end; a move
    // leaves nothing observable before the next one, so the log lines keep their place.
    std::array<LayerMove, 14> moves{};
    std::size_t count = 0;
    auto add = [&](std::initializer_list<LayerMove> keyMoves) {
        for (const LayerMove& keyMove : keyMoves) moves[count++] = keyMove;
    };
    log("s");
    if (input().held(Key::P)) {
        log("ssdd");
        add({{Green, Fourth}, {Snow, Fourth}, {Desert, Fourth}});
    }
    if (input().held(Key::O)) {
        log("ssdd");
        add({{Fourth, Green}, {Snow, Green}, {Desert, Green}});
    }
    if (input().held(Key::J)) {
        log("ssdd");
        add({{Green, Desert}, {Snow, Desert}, {Fourth, Desert}});
    }
    if (input().held(Key::N)) {
        log("ssdd");
        add({{Desert, Snow}, {Green, Snow}, {Fourth, Snow}});
    }
    if (input().wentDown(Key::Space)) {
        log("ssdd");
        add({{Green, Fourth}});
    }
    if (input().wentUp(Key::C)) add({{Fourth, Green}});
    if (Terrain* data = terrain.get(); data && count > 0) applyLayerMoves(data->splatMap, {moves.data(), count});
}

}  // namespace velquora
