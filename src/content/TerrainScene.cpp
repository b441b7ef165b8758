/*
 * Gives layer 0 a weight of 1 in each cell of a square splat map and places it on the terrain the
 * changer refers to.
 */
#include "content/TerrainScene.h"

#include "content/Authoring.h"
#include "movement/TerrainTextureChanger.h"

namespace velquora {

void buildTerrainScene(Scene& scene) {
    const Author roots(scene);
    auto& changer = roots.shown("TerrainTextureChanger").addScript<TerrainTextureChanger>();
    SplatMap green = SplatMap::filled(TerrainSplatCells, TerrainSplatCells, 4);
    for (int i = 0; i < green.width; ++i)
        for (int j = 0; j < green.height; ++j) green.at(i, j, 0) = 1;
    // The map is moved into the terrain, so green must not be read afterwards.
    roots.shown(FIELD(changer, terrain)).add(Terrain{std::move(green)});
}

}  // namespace velquora
