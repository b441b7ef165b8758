#pragma once
// Repaints a terrain by moving the weight of one texture layer onto another in every cell of its
// splat map: six named swaps, and keys that move every other layer onto one. Layer 0 is green,
// 1 snow, 2 desert, 3 the fourth layer.

#include "platform/Components.h"
#include "platform/Script.h"

#include <span>

namespace velquora {

class TerrainTextureChanger : public Script<TerrainTextureChanger> {
public:
    struct LayerMove {
        int from;
        int to;
    };

    TerrainRef terrain;

    // In every cell: layer `to` takes the larger of the two weights and layer `from` drops to 0.
    // The weights are not renormalised. A move naming a layer the map lacks changes nothing, and
    // so does a move of a layer onto itself (its weight is already there).
    static void UpdateTerrainTexture(SplatMap& terrainData, int textureNumberFrom, int textureNumberTo);
    // The moves in their order, in one pass over the map: each cell takes every move in turn
    // while it is in cache, which gives what the moves give applied one whole map at a time.
    // Every cell is visited once, whatever the map's shape; a map whose weights do not match its
    // size is left alone.
    static void applyLayerMoves(SplatMap& terrainData, std::span<const LayerMove> moves);

    void greenToSnow();
    void desertToGreen();
    void greenToDesert();
    void desertToSnow();
    void SnowToGreen();
    void SnowTODesert();

    void eachFrame() override;

private:
    void move(int from, int to);
};

}  // namespace velquora
