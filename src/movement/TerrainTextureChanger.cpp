#include "movement/TerrainTextureChanger.h"

#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

namespace velquora {

namespace {

constexpr int Green = 0;
constexpr int Snow = 1;
constexpr int Desert = 2;
constexpr int Fourth = 3;

// Cells per block of the pass: 2048 four-layer cells are 32 KiB, which stay in the first-level
// cache while every move runs over them.
constexpr std::size_t BlockCells = 2048;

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
    const std::size_t stride = static_cast<std::size_t>(layers);
    const std::size_t cells = terrainData.weights.size() / stride;
    float* const weights = terrainData.weights.data();
    for (std::size_t first = 0; first < cells; first += BlockCells) {
        const std::size_t count = std::min(BlockCells, cells - first);
        float* const block = weights + first * stride;
        for (const LayerMove& move : moves) {
            if (!applies(move)) continue;
            float* const from = block + move.from;
            float* const to = block + move.to;
            for (std::size_t at = 0; at < count * stride; at += stride) {
                to[at] = std::max(from[at], to[at]);
                from[at] = 0;
            }
        }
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
