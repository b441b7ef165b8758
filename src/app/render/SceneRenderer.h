#pragma once
// The 3D view of a render list (platform/RenderList.h): every item's model drawn at its pose, lit
// by a sun and the sky, characters posed by their animator's flags with a soft shadow under
// them, walls as boxes of their colliders, and task markers glowing on the floor. Needs a
// current OpenGL 3.3 core (or ES 3.0) context for its whole life.

#include "app/render/Model.h"
#include "app/render/OcclusionMap.h"
#include "app/render/Pose.h"
#include "app/render/ShaderProgram.h"
#include "platform/RenderList.h"

#include <glm/glm.hpp>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velquora {

// A camera pose and lens, in world units and degrees.
struct ViewCamera {
    Vec3 position{};
    Quat rotation{};
    float verticalFieldOfView = 60;
};

class SceneRenderer {
public:
    // `models` says what each named model looks like; it must outlive the renderer.
    explicit SceneRenderer(const ModelLibrary& models, ShaderDialect dialect = nativeShaderDialect());
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws `list` from `camera` into the current framebuffer, `width` × `height` pixels.
    void draw(const RenderList& list, const ViewCamera& camera, int width, int height);
    // The same from the list's camera (cameraFor).
    void draw(const RenderList& list, int width, int height);

    // The list's camera with its field of view, widened on a tall screen to keep a wide
    // screen's horizontal view; a view from above the origin when the list has none.
    static ViewCamera cameraFor(const RenderList& list, float aspect);

    // Whether what the walls, floors and ceilings hide is left out of the draw (on at first; off
    // draws it all, for comparing).
    void setOcclusionCulling(bool on) { occlusionCulling_ = on; }

    // The camera of the last draw.
    const ViewCamera& camera() const { return camera_; }
    // Where `world` appears in the last draw, in pixels from the top left; none behind the camera.
    std::optional<Vec2> project(Vec3 world) const;

    // How many models the last draw drew (for tests).
    int drawnModels() const;

    // What the last draw asked of the GPU: draw calls, triangles submitted, and the size in
    // pixels of the target the scene was drawn into.
    struct Stats {
        int drawCalls = 0;
        long triangles = 0;
        int width = 0, height = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct GpuModel;
    struct DrawItem;
    struct Instance;
    struct Batch;
    // Batches `first`… of the frame's, one pass's.
    struct BatchRange {
        int first = 0, count = 0;
    };
    struct Passes {
        BatchRange solid, shadows, glows;
    };
    GpuModel& gpuModel(std::string_view name);
    void collect(const RenderList& list);
    // Draws the list's solid walls and the models' occluders into the occlusion map.
    void occlude(const RenderList& list, const glm::mat4& view, const glm::mat4& projection);
    // Whether any of a sphere (model space) placed at `place` may be seen: inside the view's
    // frustum and not wholly behind the occlusion map's surfaces.
    bool visible(glm::vec3 center, float radius, const glm::mat4& place) const;
    // Adds `model` at `place` to `pass`, unless the camera cannot see it.
    void add(std::vector<DrawItem>& pass, GpuModel& model, const glm::mat4& place, const JointMatrices& joints,
             Color tint = {1, 1, 1, 1});
    // The batches of a pass's items, their instances added to the frame's.
    BatchRange batch(const std::vector<DrawItem>& items);
    void drawBatches(BatchRange range);
    // Adds the props of `item`, a model placed at `place`, on its slots.
    void addProps(const RenderItem& item, const GpuModel& model, const glm::mat4& place, float seconds);

    const ModelLibrary& library_;

    ShaderProgram program_;
    int viewProjectionLocation_, litLocation_, sunLocation_, eyeLocation_, fogLocation_;
    std::map<std::string, std::unique_ptr<GpuModel>, std::less<>> models_;
    // The frame's work, in storage kept from frame to frame: the items of each pass, and the
    // instances and batches they make.
    std::vector<DrawItem> solid_, shadows_, glows_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<std::pair<GpuModel*, int>> modelOrder_;
    std::vector<const DrawItem*> grouped_;
    unsigned instanceBuffer_ = 0;
    unsigned batchFrame_ = 0;
    int collected_ = 0;
    std::array<glm::vec4, 6> frustum_{};
    OcclusionMap occlusion_;
    bool occlusionCulling_ = true;
    ViewCamera camera_;
    Stats stats_;
    glm::mat4 viewProjection_{1};
    int width_ = 1, height_ = 1;
};

}  // namespace velquora
