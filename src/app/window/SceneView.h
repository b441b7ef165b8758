#pragma once
// The 3D view of the loaded scenes: from the active camera (ActiveCamera.h), every shown scene
// object with a shape (an enabled collider or trigger volume, or an authored size) drawn as a
// lit box or sphere of its size, coloured by its role or its authored colour, over a floor.
// Needs a current OpenGL 3.3 core context.

#include "platform/Engine.h"

#include <optional>
#include <string>
#include <vector>

namespace velquora {

// What an object is to a player, which gives its colour.
enum class ShapeRole { Avatar, Passenger, TaskVolume, Wall, Prop };

Color roleColor(ShapeRole role);

// A camera pose and lens, in world units and degrees.
struct ViewCamera {
    Vec3 position{};
    Quat rotation{};
    float verticalFieldOfView = 60;
};

class SceneView {
public:
    SceneView();
    ~SceneView();
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    // Draws the engine's shown objects into the current framebuffer of `width` × `height`.
    void draw(const Engine& engine, int width, int height);

    // The camera of the last draw.
    const ViewCamera& camera() const { return camera_; }
    // Where `world` appears in the last draw, in pixels from the top left; none behind the camera.
    std::optional<Vec2> project(Vec3 world) const;

    // The task objects (shown objects with a trigger volume) of the last draw, with their places.
    struct Label {
        std::string name;
        Vec3 position;
    };
    const std::vector<Label>& taskLabels() const { return taskLabels_; }

    // The active camera's pose and field of view, widened on a tall screen to keep a wide
    // screen's horizontal view; a view from above the origin when no camera is active.
    static ViewCamera chooseCamera(const Engine& engine, float aspect);

private:
    struct Mesh {
        unsigned vertexArray = 0, buffer = 0;
        int vertexCount = 0;
    };
    struct Instance {
        const Mesh* mesh;
        Vec3 center, scale;
        Color color;
    };
    void drawInstances(const std::vector<Instance>& instances, const float* viewProjection) const;

    unsigned program_ = 0;
    int viewProjectionLocation_ = -1, centerLocation_ = -1, sizeLocation_ = -1, colorLocation_ = -1,
        lightLocation_ = -1;
    Mesh cube_, sphere_;
    ViewCamera camera_;
    float viewProjection_[16]{};
    int width_ = 1, height_ = 1;
    std::vector<Label> taskLabels_;
};

}  // namespace velquora
