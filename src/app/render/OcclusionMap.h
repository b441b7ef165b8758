#pragma once
// A coarse picture of how near the view's solid surfaces (walls, floors, ceilings) come, drawn
// on the processor before a frame, so that what lies wholly behind them is not sent to the GPU:
// from inside the cabin, the airfield, the sky and the hull outside. Pure geometry: no GL in it.
//
// Conservative by a cell: a cell counts as hidden to the farthest depth any surface reaches over
// it and its eight neighbours, so that what shows past a surface's edge, or through an opening
// at least a cell wide, is never taken for hidden.

#include <glm/glm.hpp>

#include <vector>

namespace velquora {

class OcclusionMap {
public:
    // Cells along the screen's longer side.
    static constexpr int Cells = 128;

    // Starts the frame's picture for the view (`view`: world to a left-handed view space looking
    // down +z; `projection`: its perspective) on a screen `width` × `height`.
    void begin(const glm::mat4& view, const glm::mat4& projection, int width, int height);
    // Adds a one-sided quad (world space) from `corner` along `u` and `v`, solid seen from the
    // side cross(u, v) points to; seen from behind it hides nothing.
    void addPanel(glm::vec3 corner, glm::vec3 u, glm::vec3 v);
    // Adds a solid box: the unit cube (−0.5..0.5 on each axis) placed by `place`.
    void addBox(const glm::mat4& place);
    // Ends the picture; `hides` reads it.
    void finish();
    // Whether the sphere (world space) lies wholly behind what was added.
    bool hides(glm::vec3 center, float radius) const;
    // Whether the box from `low` to `high` (model space), placed by `place`, does.
    bool hides(glm::vec3 low, glm::vec3 high, const glm::mat4& place) const;

    int width() const { return width_; }
    int height() const { return height_; }

    // A face of a surface in view space; the map's own (OcclusionMap.cpp).
    struct Face;

private:
    struct Corner {
        glm::vec2 at;        // in cells
        float inverseDepth;  // 1 / view depth
    };
    void addFace(const Face& face);
    void addTriangle(const Corner& a, const Corner& b, const Corner& c);
    // Where cell (x, y) is kept; x from −1 to width, y from −1 to height: the screen's cells
    // and a ring round them, so that a cell at the screen's edge is judged by what lies past it.
    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(width_ + 2) + static_cast<std::size_t>(x + 1);
    }
    // Whether a face (view space, turned to the eye) lies wholly behind the surfaces.
    bool hidesFace(const Face& face) const;
    // Whether every cell over the view-space rectangle `low`..`high` (x / z and y / z ratios)
    // is hidden nearer than what lies there: at least view depth `nearest`, and on a face the
    // depth its plane gives (`inverseDepthPlane`: inverse depth = a · ratios + c; zero: none).
    bool hidesRect(glm::vec2 low, glm::vec2 high, float nearest, glm::vec3 inverseDepthPlane) const;

    glm::mat4 view_{1};
    float scaleX_ = 1, scaleY_ = 1;  // the projection's x and y scales
    int width_ = 0, height_ = 0;
    bool empty_ = true;
    // Per cell (at), the view depth of the nearest surface over its middle (infinite: none), and
    // the farthest of those over it and its neighbours.
    std::vector<float> nearest_, hiddenTo_;
};

}  // namespace velquora
