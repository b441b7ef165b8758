#pragma once
// Builds the triangle meshes of the models from a few solids, each placed by a transform and
// given one colour: bevelled boxes, lathed outlines (cylinders, cones, spheres, capsules, cups),
// extruded outlines and flat discs. Pure geometry: no GL in it.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace velquora {

// One corner of a triangle: where, which way the surface faces, and its colour (RGBA, 0..255).
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    std::uint8_t color[4];
};

// An indexed triangle list, each triangle wound so that cross(b − a, c − a) points out of its
// solid (clockwise seen from outside, in this left-handed world).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// A colour as the builder takes it: 0..1 each, alpha 1 unless given.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};
// 0xRRGGBB as a colour.
constexpr Rgba rgb(unsigned hex, float alpha = 1) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255, static_cast<float>((hex >> 8) & 0xff) / 255,
            static_cast<float>(hex & 0xff) / 255, alpha};
}

// Moves a finished mesh by `place` (normals turned with it).
void transformMesh(MeshData& mesh, const glm::mat4& place);

// Cuts `mesh` into pieces of nearby triangles, each triangle in exactly one: those that fit in
// a cube of side `cell` go by their middle into the cubes of a grid of that side, the larger
// ones into a piece of their own (first). Each piece has only the corners its triangles use.
// For culling a large model piece by piece.
std::vector<MeshData> splitIntoRegions(const MeshData& mesh, float cell);

class MeshBuilder {
public:
    // Every solid added is placed by `place` (model space from the solid's own space).
    MeshBuilder& at(const glm::mat4& place) {
        place_ = place;
        return *this;
    }

    // A box of `size` centred on `center`, its edges and corners cut back by `bevel` (clamped to
    // under half the smallest side; 0 gives a plain box).
    MeshBuilder& box(glm::vec3 center, glm::vec3 size, Rgba color, float bevel = 0);
    // An outline turned about the y axis: `outline` holds (radius, height) points from bottom to
    // top; a point of radius 0 closes the solid there. Normals follow the outline, so round
    // outlines shade smooth and corners (a repeated point) stay sharp.
    MeshBuilder& lathe(const std::vector<glm::vec2>& outline, int segments, Rgba color);
    // A cylinder on the y axis standing on y = `bottom`, closed at both ends.
    MeshBuilder& cylinder(float radius, float bottom, float height, Rgba color, int segments = 16);
    // A sphere of `radius` at `center`.
    MeshBuilder& sphere(glm::vec3 center, float radius, Rgba color, int segments = 14);
    // A capsule on the y axis from y = `bottom` to `bottom + height` (height at least 2 radius).
    MeshBuilder& capsule(float radius, float bottom, float height, Rgba color, int segments = 12);
    // A convex outline in the x-y plane (counter-clockwise) extruded along z from `z0` to `z1`.
    MeshBuilder& extrusion(const std::vector<glm::vec2>& outline, float z0, float z1, Rgba color);
    // A one-sided flat quad from `corner` along `u` and `v`, seen from the side cross(u, v)
    // points to (ceilings, windows and floor marks seen from one side only).
    MeshBuilder& panel(glm::vec3 corner, glm::vec3 u, glm::vec3 v, Rgba color);
    // A flat disc in the x-z plane facing up, whose colour fades from `centerColor` to `rimColor`.
    MeshBuilder& disc(float radius, Rgba centerColor, Rgba rimColor, int segments = 24);

    const MeshData& mesh() const { return mesh_; }
    MeshData take() { return std::move(mesh_); }

private:
    std::uint32_t vertex(glm::vec3 position, glm::vec3 normal, Rgba color);
    // A flat triangle, turned so that it faces away from `inside`.
    void facet(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, Rgba color);

    glm::mat4 place_{1.0f};
    MeshData mesh_;
};

}  // namespace velquora
