#include "app/render/OcclusionMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace velquora {

namespace {

constexpr float Far = std::numeric_limits<float>::infinity();
// Surfaces are cut where they come nearer than this to the eye (view depth).
constexpr float NearCut = 0.05f;

float cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// `value` as a cell number from −1 to `cells` (a value beyond either end, or not a number, as
// that end), so that no far or broken coordinate turns into an int it cannot be.
int cellNumber(float value, int cells) {
    if (!(value > -1)) return -1;
    if (!(value < static_cast<float>(cells))) return cells;
    return static_cast<int>(std::floor(value));
}

// A convex polygon in view space: a quad cut by the five planes of the view keeps at most 9
// corners.
struct Polygon {
    std::array<glm::vec3, 12> corners{};
    int count = 0;
};

// `polygon` cut back to where dot(plane.xyz, p) + plane.w ≥ 0 for each of `planes`.
Polygon cut(Polygon polygon, std::span<const glm::vec4> planes) {
    for (const glm::vec4& plane : planes) {
        Polygon kept;
        for (int i = 0; i < polygon.count; ++i) {
            const glm::vec3& from = polygon.corners[static_cast<std::size_t>(i)];
            const glm::vec3& to = polygon.corners[static_cast<std::size_t>((i + 1) % polygon.count)];
            const float fromSide = glm::dot(glm::vec3(plane), from) + plane.w;
            const float toSide = glm::dot(glm::vec3(plane), to) + plane.w;
            if (fromSide >= 0) kept.corners[static_cast<std::size_t>(kept.count++)] = from;
            if ((fromSide >= 0) != (toSide >= 0))
                kept.corners[static_cast<std::size_t>(kept.count++)] =
                    from + (to - from) * (fromSide / (fromSide - toSide));
        }
        polygon = kept;
        if (polygon.count == 0) break;
    }
    return polygon;
}

}  // namespace

// A face in view space and the way it faces (out of its solid).
struct OcclusionMap::Face {
    Polygon polygon;
    glm::vec3 normal;
};

namespace {

using Face = OcclusionMap::Face;

// Whether the eye (the view's origin) sees the face's front. Edge-on (to within a rounding's
// worth) or from behind, a face shows nothing a face toward the eye does not, and its plane,
// passing through the eye, gives no depth.
bool facesEye(const Face& face) {
    const glm::vec3& corner = face.polygon.corners[0];
    return glm::dot(face.normal, -corner) > 1e-4f * glm::length(face.normal) * glm::length(corner);
}

// The quad from `corner` along `u` and `v` (view space), facing the side cross(u, v) points to.
Face quadFace(glm::vec3 corner, glm::vec3 u, glm::vec3 v) {
    return {{{corner, corner + u, corner + u + v, corner + v}, 4}, glm::cross(u, v)};
}

// The six faces of the box from `low` to `high` that `toView` places, each facing out.
std::array<Face, 6> boxFaces(glm::vec3 low, glm::vec3 high, const glm::mat4& toView) {
    const glm::vec3 corner(toView * glm::vec4(low, 1));
    const glm::vec3 size = high - low;
    std::array<glm::vec3, 3> edges{};
    for (int axis = 0; axis < 3; ++axis) edges[static_cast<std::size_t>(axis)] = glm::vec3(toView[axis]) * size[axis];
    const glm::vec3 middle = corner + 0.5f * (edges[0] + edges[1] + edges[2]);
    std::array<Face, 6> faces{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const glm::vec3 across = edges[axis];
        glm::vec3 u = edges[(axis + 1) % 3], v = edges[(axis + 2) % 3];
        for (const bool far : {false, true}) {
            const glm::vec3 start = far ? corner + across : corner;
            Face face = quadFace(start, u, v);
            // Turned out of the box, away from its middle.
            if (glm::dot(face.normal, start + 0.5f * (u + v) - middle) < 0) face = quadFace(start, v, u);
            faces[axis * 2 + (far ? 1 : 0)] = face;
        }
    }
    return faces;
}

}  // namespace

void OcclusionMap::begin(const glm::mat4& view, const glm::mat4& projection, int width, int height) {
    view_ = view;
    scaleX_ = projection[0][0];
    scaleY_ = projection[1][1];
    const float aspect = static_cast<float>(std::max(1, width)) / static_cast<float>(std::max(1, height));
    width_ = aspect >= 1 ? Cells : std::max(1, static_cast<int>(std::lround(Cells * aspect)));
    height_ = aspect >= 1 ? std::max(1, static_cast<int>(std::lround(Cells / aspect))) : Cells;
    nearest_.assign(static_cast<std::size_t>(width_ + 2) * (height_ + 2), Far);
    hiddenTo_.assign(nearest_.size(), Far);
    empty_ = true;
}

void OcclusionMap::addPanel(glm::vec3 corner, glm::vec3 u, glm::vec3 v) {
    const glm::mat3 turn(view_);
    addFace(quadFace(glm::vec3(view_ * glm::vec4(corner, 1)), turn * u, turn * v));
}

void OcclusionMap::addBox(const glm::mat4& place) {
    for (const Face& face : boxFaces(glm::vec3(-0.5f), glm::vec3(0.5f), view_ * place)) addFace(face);
}

void OcclusionMap::addFace(const Face& face) {
    if (!facesEye(face)) return;
    // Cut back to what lies in front of the eye.
    constexpr glm::vec4 InFront{0, 0, 1, -NearCut};
    const Polygon polygon = cut(face.polygon, std::span(&InFront, 1));
    if (polygon.count < 3) return;
    std::array<Corner, 12> corners{};
    for (int i = 0; i < polygon.count; ++i) {
        const glm::vec3& at = polygon.corners[static_cast<std::size_t>(i)];
        const glm::vec2 ndc(scaleX_ * at.x / at.z, scaleY_ * at.y / at.z);
        corners[static_cast<std::size_t>(i)] = {
            {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width_), (ndc.y * 0.5f + 0.5f) * static_cast<float>(height_)},
            1 / at.z};
    }
    for (int i = 1; i + 1 < polygon.count; ++i)
        addTriangle(corners[0], corners[static_cast<std::size_t>(i)], corners[static_cast<std::size_t>(i + 1)]);
    empty_ = false;
}

void OcclusionMap::addTriangle(const Corner& a, const Corner& b, const Corner& c) {
    const float area = cross2(b.at - a.at, c.at - a.at);
    if (std::abs(area) < 1e-8f) return;
    const float toUnit = 1 / area;
    const glm::vec2 low = glm::min(a.at, glm::min(b.at, c.at)), high = glm::max(a.at, glm::max(b.at, c.at));
    // The screen's cells and the ring round them.
    const int x0 = cellNumber(std::ceil(low.x - 0.5f), width_), x1 = cellNumber(std::floor(high.x - 0.5f), width_);
    const int y0 = cellNumber(std::ceil(low.y - 0.5f), height_), y1 = cellNumber(std::floor(high.y - 0.5f), height_);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The cell's middle in the triangle's own coordinates (each 0..1 inside, edges included).
            const glm::vec2 middle(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float towardA = cross2(c.at - b.at, middle - b.at) * toUnit;
            const float towardB = cross2(a.at - c.at, middle - c.at) * toUnit;
            const float towardC = 1 - towardA - towardB;
            if (towardA < 0 || towardB < 0 || towardC < 0) continue;
            const float depth = 1 / (towardA * a.inverseDepth + towardB * b.inverseDepth + towardC * c.inverseDepth);
            float& cell = nearest_[at(x, y)];
            cell = std::min(cell, depth);
        }
}

void OcclusionMap::finish() {
    if (empty_) return;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float farthest = 0;
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx) farthest = std::max(farthest, nearest_[at(nx, ny)]);
            hiddenTo_[at(x, y)] = farthest;
        }
}

bool OcclusionMap::hides(glm::vec3 center, float radius) const {
    if (empty_) return false;
    const glm::vec3 middle(view_ * glm::vec4(center, 1));
    const float nearest = middle.z - radius, farthest = middle.z + radius;
    if (nearest <= NearCut) return false;
    // The sphere lies in the box round it, whose sides seen from the eye span these ratios.
    const glm::vec2 low = glm::vec2(middle) - radius, high = glm::vec2(middle) + radius;
    return hidesRect(glm::min(low / nearest, low / farthest), glm::max(high / nearest, high / farthest), nearest, {});
}

bool OcclusionMap::hides(glm::vec3 low, glm::vec3 high, const glm::mat4& place) const {
    if (empty_) return false;
    // Hidden when every face turned to the eye is; the others lie behind those.
    bool seen = false;
    for (const Face& face : boxFaces(low, high, view_ * place)) {
        if (!facesEye(face)) continue;
        seen = true;
        if (!hidesFace(face)) return false;
    }
    return seen;
}

bool OcclusionMap::hidesFace(const Face& face) const {
    // The face cut back to the view (what lies beside or behind the eye cannot be seen).
    const std::array<glm::vec4, 5> view{
        {{0, 0, 1, -NearCut}, {-scaleX_, 0, 1, 0}, {scaleX_, 0, 1, 0}, {0, -scaleY_, 1, 0}, {0, scaleY_, 1, 0}}};
    const Polygon polygon = cut(face.polygon, view);
    if (polygon.count == 0) return true;  // out of the view
    glm::vec2 ratioLow(std::numeric_limits<float>::max()), ratioHigh(std::numeric_limits<float>::lowest());
    float nearest = Far;
    for (int i = 0; i < polygon.count; ++i) {
        const glm::vec3& at = polygon.corners[static_cast<std::size_t>(i)];
        nearest = std::min(nearest, at.z);
        ratioLow = glm::min(ratioLow, glm::vec2(at) / at.z);
        ratioHigh = glm::max(ratioHigh, glm::vec2(at) / at.z);
    }
    // On the face's plane (normal · p = reach), a point seen at ratios r lies at inverse depth
    // (normal.xy · r + normal.z) / reach: each cell is judged by the face's nearest depth over it.
    const float reach = glm::dot(face.normal, polygon.corners[0]);
    return hidesRect(ratioLow, ratioHigh, nearest, face.normal / reach);
}

bool OcclusionMap::hidesRect(glm::vec2 low, glm::vec2 high, float nearest, glm::vec3 inverseDepthPlane) const {
    const auto cell = [](float ratio, float scale, int cells) {
        return cellNumber((scale * ratio * 0.5f + 0.5f) * static_cast<float>(cells), cells);
    };
    const int x0 = std::max(0, cell(low.x, scaleX_, width_)), x1 = std::min(width_ - 1, cell(high.x, scaleX_, width_));
    const int y0 = std::max(0, cell(low.y, scaleY_, height_)),
              y1 = std::min(height_ - 1, cell(high.y, scaleY_, height_));
    if (x0 > x1 || y0 > y1) return false;  // off the screen: the frustum's to judge
    // The ratios of a cell's corner: the one where the plane comes nearest.
    const float cellX = 2 / (static_cast<float>(width_) * scaleX_), cellY = 2 / (static_cast<float>(height_) * scaleY_);
    const float towardX = inverseDepthPlane.x > 0 ? 1.0f : 0.0f, towardY = inverseDepthPlane.y > 0 ? 1.0f : 0.0f;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 corner((static_cast<float>(x) + towardX) * cellX - 1 / scaleX_,
                                   (static_cast<float>(y) + towardY) * cellY - 1 / scaleY_);
            const float inverse = glm::dot(glm::vec2(inverseDepthPlane), corner) + inverseDepthPlane.z;
            const float depth = inverse > 0 ? std::max(nearest, 1 / inverse) : nearest;
            // A little short of the surfaces, for the rounding of their depths.
            if (hiddenTo_[at(x, y)] >= depth * 0.999f - 1e-3f) return false;
        }
    return true;
}

}  // namespace velquora
