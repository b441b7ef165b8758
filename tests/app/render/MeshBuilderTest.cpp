#include "app/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <numbers>

namespace velquora {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// The enclosed volume by the divergence theorem: positive only when every triangle faces out,
// and equal to the solid's volume only when the surface is closed.
float signedVolume(const MeshData& mesh) {
    // Each triangle forms a tetrahedron with the origin, counted as positive or negative by its
    // winding. The parts outside the solid cancel, so the result does not depend on where a closed
    // solid stands.
    float volume = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                        c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return volume;
}

TEST(MeshBuilder, EverySolidIsClosedFacesOutAndHasItsVolume) {
    struct Case {
        const char* solid;
        std::function<void(MeshBuilder&)> build;
        float volume;
        float tolerance;  // relative: round solids are polygons
    };
    const Case cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.box({1, 2, 3}, {0.5f, 1, 2}, {});
         },
         1.0f, 1e-4f},
        // Cutting back by 0.1 removes a prism along each of the 12 edges and, at each of the 8
        // corners, the corner cube but for the tetrahedron under the corner's facet.
        {"bevelled box",
         [](MeshBuilder& b) {
             // An edge prism has a cross-section of 0.1 * 0.1 / 2 = 0.005 and a length of 0.8
             // between the corner cubes. A corner loses 5/6 of its 0.001 cube, which leaves about
             // 0.9453 in all.
             b.box({0, 0, 0}, {1, 1, 1}, {}, 0.1f);
         },
         1 - 12 * 0.005f * 0.8f - 8 * 0.001f * 5 / 6, 1e-4f},
        {"cylinder", [](MeshBuilder& b) { b.cylinder(0.5f, 1, 2, {}, 48); }, Pi * 0.25f * 2, 0.01f},
        {"sphere",
         [](MeshBuilder& b) {
             b.sphere({0, 3, 0}, 1, {}, 48);
         },
         4 * Pi / 3, 0.01f},
        {"capsule", [](MeshBuilder& b) { b.capsule(0.5f, 0, 3, {}, 48); }, Pi * 0.25f * 2 + 4 * Pi * 0.125f / 3, 0.01f},
        {"extrusion",
         [](MeshBuilder& b) {
             // The triangle has an area of 1 and is drawn out over a height of 3.
             b.extrusion({{0, 0}, {2, 0}, {0, 1}}, 0, 3, {});
         },
         3.0f, 1e-4f},
        {"rotated and moved box",
         [](MeshBuilder& b) {
             // The box is turned about the origin first and then moved; neither changes its volume
             // of 1 * 2 * 3.
             b.at(glm::translate(glm::mat4(1), {5, 0, 0}) * glm::rotate(glm::mat4(1), 0.7f, {0, 1, 1}))
                 .box({0, 0, 0}, {1, 2, 3}, {});
         },
         6.0f, 1e-4f},
    };
    for (const Case& c : cases) {
        MeshBuilder builder;
        c.build(builder);
        const MeshData& mesh = builder.mesh();
        ASSERT_FALSE(mesh.indices.empty()) << c.solid;
        EXPECT_EQ(mesh.indices.size() % 3, 0u) << c.solid;
        EXPECT_NEAR(signedVolume(mesh), c.volume, c.volume * c.tolerance) << c.solid;
    }
}

TEST(MeshBuilder, NormalsAreUnitAndFaceAwayFromTheMiddleOfARoundSolid) {
    MeshBuilder builder;
    builder.sphere({1, 2, 3}, 0.5f, {}, 16).capsule(0.3f, 10, 2, {}, 16);
    for (const MeshVertex& vertex : builder.mesh().vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1, 1e-3f);
        // The sphere ends at y 2.5 and the capsule starts at 10, so y 5 tells their vertices
        // apart. The capsule's middle is the nearest point of its axis between the cap centres: a
        // vertex at y 12 is measured from 11.7.
        const glm::vec3 middle =
            vertex.position.y > 5 ? glm::vec3(0, glm::clamp(vertex.position.y, 10.3f, 11.7f), 0) : glm::vec3(1, 2, 3);
        EXPECT_GT(glm::dot(vertex.normal, vertex.position - middle), 0);
    }
}

TEST(MeshBuilder, ColoursAndOneSidedPanelsAreKeptAsGiven) {
    MeshBuilder builder;
    builder.panel({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, rgb(0xff8000, 0.5f));
    const MeshData& mesh = builder.mesh();
    // Two triangles, for one side; a back face would add six more indices.
    ASSERT_EQ(mesh.indices.size(), 6u);
    for (const MeshVertex& vertex : mesh.vertices) {
        EXPECT_EQ(vertex.normal, glm::vec3(0, -1, 0));  // cross(u, v)
        EXPECT_EQ(vertex.color[0], 255);
        EXPECT_EQ(vertex.color[1], 128);
        EXPECT_EQ(vertex.color[2], 0);
        // Half opacity is 127.5 of 255, rounded up.
        EXPECT_EQ(vertex.color[3], 128);
    }
}

TEST(MeshBuilder, SplitIntoRegionsKeepsEveryTriangleOnceInPiecesOfNearbyOnes) {
    // Boxes a metre wide along a row 40 m long, and a ground face larger than a cell.
    MeshBuilder builder;
    for (int i = 0; i < 20; ++i) builder.box({1 + 2.0f * static_cast<float>(i), 5, 5}, {1, 1, 1}, rgb(0x808080));
    builder.panel({-5, 0, -5}, {0, 0, 10}, {50, 0, 0}, rgb(0x00ff00));
    const MeshData mesh = builder.take();
    const std::vector<MeshData> pieces = splitIntoRegions(mesh, 10);
    // The large face first, then the row in pieces of 10 m cubes.
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces.front().indices.size(), 6u);
    // Every triangle of the mesh, by its corners, in exactly one piece; each piece uses all of
    // its own corners and fits its cell.
    std::multiset<std::array<float, 9>> before, after;
    const auto triangles = [](const MeshData& from, std::multiset<std::array<float, 9>>& into) {
        for (std::size_t i = 0; i + 2 < from.indices.size(); i += 3) {
            std::array<float, 9> corners{};
            for (std::size_t c = 0; c < 3; ++c)
                for (int axis = 0; axis < 3; ++axis)
                    corners[c * 3 + static_cast<std::size_t>(axis)] = from.vertices[from.indices[i + c]].position[axis];
            into.insert(corners);
        }
    };
    triangles(mesh, before);
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        triangles(pieces[p], after);
        std::vector<bool> used(pieces[p].vertices.size());
        for (const std::uint32_t index : pieces[p].indices) used.at(index) = true;
        EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "piece " << p;
        if (p == 0) continue;
        float low = 1e9f, high = -1e9f;
        for (const MeshVertex& vertex : pieces[p].vertices) {
            low = std::min(low, vertex.position.x);
            high = std::max(high, vertex.position.x);
        }
        EXPECT_LE(high - low, 11.0f) << "piece " << p;
    }
    EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace velquora
