/*
 * Turns simple solids into one indexed triangle list, and can move the finished mesh or cut it
 * into pieces by place. Flat-sided solids go through facet, which turns each triangle away from an
 * inside point, while round ones become an outline that lathe spins about the y axis with smooth
 * normals. Both end in vertex, which applies the current transform and appends one corner. That
 * transform is state shared by the whole builder: it must be set before a solid is added, and it
 * stays in force for the next ones. Panels and discs are open surfaces and fix their own winding.
 */
#include "app/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace velquora {

namespace {

// Values outside 0..1 are clamped before scaling, so the byte cannot wrap round; 0.5 becomes 128.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// The outward normal in the (radius, height) plane of an outline segment; zero when it has no length.
glm::vec2 outlineNormal(glm::vec2 from, glm::vec2 to) {
    // The normal is the direction turned a quarter clockwise, which is outward only if the outline
    // runs from bottom to top: a wall going up, (0, 1), gives (1, 0), away from the axis.
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    return length > 1e-6f ? glm::vec2(along.y, -along.x) / length : glm::vec2(0);
}

// Neighbouring segments of an outline meeting at less than this share their normal (shade smooth).
constexpr float SmoothCosine = 0.64f;  // about 50°

}  // namespace

void transformMesh(MeshData& mesh, const glm::mat4& place) {
    // The inverse transpose keeps normals square to their surfaces when the axes are scaled
    // unequally. It needs a transform that can be inverted. Indices are left alone, so a mirroring
    // transform would reverse the winding.
    const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place)));
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.position = glm::vec3(place * glm::vec4(vertex.position, 1));
        vertex.normal = glm::normalize(normalPlace * vertex.normal);
    }
}

// Works in two passes: the first sorts triangles into cubes, the second copies each cube's
// triangles with their corners numbered from 0. Triangles keep their order within a piece, and an
// empty mesh gives no pieces.
std::vector<MeshData> splitIntoRegions(const MeshData& mesh, float cell) {
    // The grid cube of each triangle that fits one, the larger ones' key first: drawn in key
    // order, large ground faces still go down before the marks painted on them.
    using Key = std::array<int, 3>;
    // The lowest int sorts before the other keys in the map, which puts the piece of large
    // triangles first.
    constexpr int Large = std::numeric_limits<int>::min();
    std::map<Key, std::vector<std::size_t>> cubes;
    for (std::size_t first = 0; first + 2 < mesh.indices.size(); first += 3) {
        glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (std::size_t corner = first; corner < first + 3; ++corner) {
            low = glm::min(low, mesh.vertices[mesh.indices[corner]].position);
            high = glm::max(high, mesh.vertices[mesh.indices[corner]].position);
        }
        const glm::vec3 size = high - low;
        // Rounding down, not towards zero, keeps the cubes on both sides of the origin apart: with
        // a cell of 10, a middle at 25 falls in cube 2, one at 3 in cube 0 and one at -3 in cube
        // -1.
        const glm::vec3 middle = glm::floor((low + high) * 0.5f / cell);
        // The longest side of the triangle's bounding box decides; one exactly as long as the cell
        // still fits.
        const Key key = std::max({size.x, size.y, size.z}) > cell
                            ? Key{Large, Large, Large}
                            : Key{static_cast<int>(middle.x), static_cast<int>(middle.y), static_cast<int>(middle.z)};
        cubes[key].push_back(first);
    }
    std::vector<MeshData> pieces;
    std::vector<std::uint32_t> renumbered(mesh.vertices.size());
    // Holds the number of the last piece that took each corner, counted from 1, so 0 means none
    // yet. It tells whether the entry in `renumbered` belongs to the current piece, and neither
    // table has to be cleared between pieces.
    std::vector<std::size_t> seenIn(mesh.vertices.size(), 0);
    for (const auto& [key, triangles] : cubes) {
        MeshData& piece = pieces.emplace_back();
        for (const std::size_t first : triangles)
            for (std::size_t corner = first; corner < first + 3; ++corner) {
                const std::uint32_t index = mesh.indices[corner];
                if (seenIn[index] != pieces.size()) {
                    seenIn[index] = pieces.size();
                    renumbered[index] = static_cast<std::uint32_t>(piece.vertices.size());
                    piece.vertices.push_back(mesh.vertices[index]);
                }
                piece.indices.push_back(renumbered[index]);
            }
    }
    return pieces;
}

// The transform is applied here, once, so a later change of place_ does not move corners already
// added. The index returned is good for this mesh only.
std::uint32_t MeshBuilder::vertex(glm::vec3 position, glm::vec3 normal, Rgba color) {
    const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place_)));
    const glm::vec3 turned = normalPlace * normal;
    const float length = glm::length(turned);
    // A normal of no length is stored as it is, since dividing by it would give invalid numbers.
    mesh_.vertices.push_back({glm::vec3(place_ * glm::vec4(position, 1)),
                              length > 0 ? turned / length : turned,
                              {channel(color.r), channel(color.g), channel(color.b), channel(color.a)}});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// Each triangle gets three corners of its own with one normal, which is what makes the faces look
// flat. `inside` must lie behind the face, in the same space as the corners before placing.
void MeshBuilder::facet(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, Rgba color) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // Triangles with practically no area have no usable normal and are left out.
    if (length < 1e-9f) return;
    normal /= length;
    // A normal pointing towards `inside` means the corners run the wrong way. Swapping two of them
    // reverses the winding, and the normal must be turned with it or light and winding would
    // disagree.
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0) {
        std::swap(b, c);
        normal = -normal;
    }
    for (const glm::vec3& corner : {a, b, c}) mesh_.indices.push_back(vertex(corner, normal, color));
}

MeshBuilder& MeshBuilder::box(glm::vec3 center, glm::vec3 size, Rgba color, float bevel) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // Staying under half the smallest side keeps every face from shrinking to nothing: a box of 2
    // by 1 by 0.2 allows a bevel of 0.049 at most.
    const float cut = std::clamp(bevel, 0.0f, 0.49f * std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - glm::vec3(cut);
    // A corner of the face on `axis`: at full extent along that axis and drawn in by the bevel
    // along the other two. Without a bevel the points of neighbouring faces coincide.
    const auto point = [&](int axis, float sign, int u, float su, int v, float sv) {
        glm::vec3 p;
        p[axis] = sign * half[axis];
        p[u] = su * inner[u];
        p[v] = sv * inner[v];
        return center + p;
    };
    const auto quad = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
        facet(p0, p1, p2, center, color);
        facet(p0, p2, p3, center, color);
    };
    // u and v follow the axis in a cycle. Each face bevels only its edges towards axis u; those
    // towards v come up when that axis has its turn, so the 12 edges are each made once.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (const float s : {-1.0f, 1.0f}) {
            quad(point(axis, s, u, -1, v, -1), point(axis, s, u, 1, v, -1), point(axis, s, u, 1, v, 1),
                 point(axis, s, u, -1, v, 1));
            if (cut <= 0) continue;
            // The bevel between this face and the face of axis u, along axis v.
            for (const float su : {-1.0f, 1.0f})
                quad(point(axis, s, u, su, v, -1), point(axis, s, u, su, v, 1), point(u, su, axis, s, v, 1),
                     point(u, su, axis, s, v, -1));
        }
    }
    // Each of the eight corners is closed by a triangle between the nearest points of the three
    // faces that meet there.
    if (cut > 0)
        for (const float sx : {-1.0f, 1.0f})
            for (const float sy : {-1.0f, 1.0f})
                for (const float sz : {-1.0f, 1.0f})
                    facet(point(0, sx, 1, sy, 2, sz), point(1, sy, 2, sz, 0, sx), point(2, sz, 0, sx, 1, sy), center,
                          color);
    return *this;
}

MeshBuilder& MeshBuilder::lathe(const std::vector<glm::vec2>& outline, int segments, Rgba color) {
    const int count = static_cast<int>(outline.size());
    // Too few points or segments for a solid add nothing, and the chain of calls goes on.
    if (count < 2 || segments < 3) return *this;
    std::vector<glm::vec2> normals(static_cast<size_t>(count - 1));
    for (int i = 0; i + 1 < count; ++i) normals[static_cast<size_t>(i)] = outlineNormal(outline[i], outline[i + 1]);
    // A segment's normal at one end, shared with the neighbour on that side when they meet smoothly.
    const auto endNormal = [&](int segment, int neighbour) {
        const glm::vec2 own = normals[static_cast<size_t>(segment)];
        // The ends of the outline have no neighbour and keep their own normal. A zero-length
        // neighbour gives a dot product of 0, below the limit, which is how a repeated point keeps
        // an edge sharp.
        if (neighbour < 0 || neighbour >= count - 1) return own;
        const glm::vec2 other = normals[static_cast<size_t>(neighbour)];
        if (glm::dot(own, other) < SmoothCosine) return own;
        return glm::normalize(own + other);
    };
    const auto around = [&](glm::vec2 point, glm::vec2 normal, int step) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / static_cast<float>(segments);
        const float c = std::cos(angle), s = std::sin(angle);
        return std::pair{glm::vec3(point.x * c, point.y, point.x * s), glm::vec3(normal.x * c, normal.y, normal.x * s)};
    };
    for (int i = 0; i + 1 < count; ++i) {
        const glm::vec2 facing = normals[static_cast<size_t>(i)];
        // An exact comparison is enough, because outlineNormal returns a true zero for segments
        // without length. Such a segment makes no faces.
        if (facing == glm::vec2(0)) continue;
        const glm::vec2 lowNormal = endNormal(i, i - 1), highNormal = endNormal(i, i + 1);
        for (int step = 0; step < segments; ++step) {
            const auto [a, na] = around(outline[i], lowNormal, step);
            const auto [b, nb] = around(outline[i], lowNormal, step + 1);
            const auto [c, nc] = around(outline[i + 1], highNormal, step + 1);
            const auto [d, nd] = around(outline[i + 1], highNormal, step);
            const glm::vec3 outward = glm::normalize(na + nb + nc + nd);
            const auto triangle = [&](std::pair<glm::vec3, glm::vec3> p, std::pair<glm::vec3, glm::vec3> q,
                                      std::pair<glm::vec3, glm::vec3> r) {
                glm::vec3 normal = glm::cross(q.first - p.first, r.first - p.first);
                // At radius 0 two corners of the quad coincide, so one of its two triangles has no
                // area and is dropped.
                if (glm::length(normal) < 1e-9f) return;
                // Position and normal are swapped as a pair, so each corner keeps its own smooth
                // normal while the winding is put right.
                if (glm::dot(normal, outward) < 0) std::swap(q, r);
                for (const auto& [position, n] : {p, q, r}) mesh_.indices.push_back(vertex(position, n, color));
            };
            triangle({a, na}, {b, nb}, {c, nc});
            triangle({a, na}, {c, nc}, {d, nd});
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::cylinder(float radius, float bottom, float height, Rgba color, int segments) {
    const float top = bottom + height;
    // The doubled points at both rims make segments without length, which lathe skips and does not
    // smooth across, so the caps stay flat against the round wall.
    return lathe({{0, bottom}, {radius, bottom}, {radius, bottom}, {radius, top}, {radius, top}, {0, top}}, segments,
                 color);
}

namespace {

// A half circle of `radius` about height `middle`, from angle `from` to `to` (0 = straight down).
void addArc(std::vector<glm::vec2>& outline, float radius, float middle, float from, float to, int steps) {
    // Gives steps + 1 points, both ends included. Angle 0 is the lowest point on the axis, a
    // quarter turn the widest, a half turn the top.
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        outline.push_back({radius * std::sin(angle), middle - radius * std::cos(angle)});
    }
}

}  // namespace

MeshBuilder& MeshBuilder::sphere(glm::vec3 center, float radius, Rgba color, int segments) {
    std::vector<glm::vec2> outline;
    addArc(outline, radius, 0, 0, std::numbers::pi_v<float>, std::max(3, segments / 2));
    const glm::mat4 saved = place_;
    // The centre is applied within the current transform, so it counts in the solid's own space.
    // The saved transform must be put back, or the next solids would be moved too.
    place_ = glm::translate(place_, center);
    lathe(outline, segments, color);
    place_ = saved;
    return *this;
}

MeshBuilder& MeshBuilder::capsule(float radius, float bottom, float height, Rgba color, int segments) {
    constexpr float Quarter = std::numbers::pi_v<float> / 2;
    const int steps = std::max(2, segments / 4);
    std::vector<glm::vec2> outline;
    addArc(outline, radius, bottom + radius, 0, Quarter, steps);
    // The two arcs are joined by the segment between them, which forms the straight wall. With
    // radius 0.3, bottom 0 and height 1.8 the arcs are centred at 0.3 and 1.5; a height under two
    // radii is raised to that.
    addArc(outline, radius, bottom + std::max(height, 2 * radius) - radius, Quarter, 2 * Quarter, steps);
    return lathe(outline, segments, color);
}

MeshBuilder& MeshBuilder::extrusion(const std::vector<glm::vec2>& outline, float z0, float z1, Rgba color) {
    const size_t count = outline.size();
    if (count < 3) return *this;
    glm::vec2 centroid(0);
    for (const glm::vec2& p : outline) centroid += p;
    centroid /= static_cast<float>(count);
    // The middle of the solid, which facet uses to turn the sides and caps outward. This relies on
    // the outline being convex.
    const glm::vec3 inside(centroid, (z0 + z1) / 2);
    for (size_t i = 0; i < count; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % count];
        facet({a, z0}, {b, z0}, {b, z1}, inside, color);
        facet({a, z0}, {b, z1}, {a, z1}, inside, color);
        // The caps are fans from corner 0, so the two sides touching that corner are skipped. A
        // square gets its two triangles per cap at i = 1 and i = 2.
        if (i == 0 || i + 1 == count) continue;
        facet({outline[0], z0}, {a, z0}, {b, z0}, inside, color);
        facet({outline[0], z1}, {a, z1}, {b, z1}, inside, color);
    }
    return *this;
}

MeshBuilder& MeshBuilder::panel(glm::vec3 corner, glm::vec3 u, glm::vec3 v, Rgba color) {
    // u and v must not be parallel or zero, or there is no normal to scale. Nothing here turns the
    // quad round: swapping u and v makes it face the other way.
    const glm::vec3 normal = glm::normalize(glm::cross(u, v));
    const std::uint32_t a = vertex(corner, normal, color), b = vertex(corner + u, normal, color),
                        c = vertex(corner + u + v, normal, color), d = vertex(corner + v, normal, color);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c, a, c, d});
    return *this;
}

MeshBuilder& MeshBuilder::disc(float radius, Rgba centerColor, Rgba rimColor, int segments) {
    const glm::vec3 up(0, 1, 0);
    // The corners are shared by neighbouring triangles, which is enough as they all face up, and
    // lets the colour fade evenly from the middle to the rim.
    const std::uint32_t middle = vertex({0, 0, 0}, up, centerColor);
    std::vector<std::uint32_t> rim;
    for (int step = 0; step < segments; ++step) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / static_cast<float>(segments);
        rim.push_back(vertex({radius * std::cos(angle), 0, radius * std::sin(angle)}, up, rimColor));
    }
    // Facing up: from the centre, the later rim corner first.
    for (size_t i = 0; i < rim.size(); ++i)
        mesh_.indices.insert(mesh_.indices.end(), {middle, rim[(i + 1) % rim.size()], rim[i]});
    return *this;
}

}  // namespace velquora
