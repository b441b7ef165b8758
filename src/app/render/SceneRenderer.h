#pragma once
// The 3D view of the loaded scenes: every shown object with a model is drawn at its pose, lit
// by a sun and the sky, characters posed by their animator's flags with a soft shadow under
// them, walls as boxes of their colliders, and task markers glowing on the floor. Needs a
// current OpenGL 3.3 core (or ES 3.0) context for its whole life.

#include "app/render/Model.h"
#include "app/render/ShaderProgram.h"
#include "platform/Engine.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velquora {

// A camera pose and lens, in world units and degrees.
struct ViewCamera {
    Vec3 position{};
    Quat rotation{};
    float verticalFieldOfView = 60;
    // The camera object the pose was taken from, if any; read during the draw only.
    const SceneObject* object = nullptr;
};

// The colour walls are drawn in when they have no model of their own.
inline constexpr Color WallColor{0.93f, 0.91f, 0.87f, 1};

class SceneRenderer {
public:
    explicit SceneRenderer(ShaderDialect dialect = nativeShaderDialect());
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the engine's shown objects from `camera` into the current framebuffer, `width` ×
    // `height` pixels. The camera is moved clear of walls first when it follows the avatar
    // (see viewFrom).
    void draw(const Engine& engine, const ViewCamera& camera, int width, int height);
    // The same from the active camera (cameraFor).
    void draw(const Engine& engine, int width, int height);

    // The active camera (ActiveCamera.h) with its field of view, widened on a tall screen to
    // keep a wide screen's horizontal view; a view from above the origin when none is active.
    static ViewCamera cameraFor(const Engine& engine, float aspect);

    // The camera of the last draw, after the wall clearance.
    const ViewCamera& camera() const { return camera_; }
    // Where `world` appears in the last draw, in pixels from the top left; none behind the camera.
    std::optional<Vec2> project(Vec3 world) const;

    // The camera a player sees through: a follow camera whose view of its target a wall would
    // block, or that stands on a wall's surface, comes in toward the target until it is a
    // little clear of the wall. The scripts' own camera pose is left as it is.
    static ViewCamera viewFrom(const Engine& engine, const ViewCamera& chosen);

    // How many models the last draw drew (for tests).
    int drawnModels() const;

private:
    struct GpuModel;
    struct DrawItem;
    const GpuModel& gpuModel(std::string_view name);
    void collect(const Engine& engine);

    ShaderProgram program_;
    int viewProjectionLocation_, modelLocation_, tintLocation_, litLocation_, sunLocation_, eyeLocation_, fogLocation_;
    std::map<std::string, std::unique_ptr<GpuModel>, std::less<>> models_;
    std::vector<DrawItem> solid_, shadows_, glows_;
    ViewCamera camera_;
    glm::mat4 viewProjection_{1};
    int width_ = 1, height_ = 1;
};

}  // namespace velquora
