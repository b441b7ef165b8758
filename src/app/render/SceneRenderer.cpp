#include "app/render/SceneRenderer.h"

#include "app/render/Gl.h"
#include "app/render/Pose.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace velquora {

namespace {

// Lit per corner by a sun and the sky (a software renderer pays for every pixel's work);
// `lit` 0 keeps the colour as it is (markers, shadows). Far surfaces fade into the sky. Each
// instance brings its own place and tint, so that one call draws every copy of a model's part.
constexpr const char* VertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in mat4 model;
layout(location = 7) in vec4 tint;
uniform mat4 viewProjection;
uniform float lit;
uniform vec3 towardSun;
uniform vec3 eye;
uniform vec3 fogColor;
out vec4 shade;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 n = normalize(mat3(model) * normal);
    float sun = max(dot(n, towardSun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 light = mix(vec3(1.0), vec3(0.46 + 0.16 * sky + 0.5 * sun), lit);
    float fog = lit * clamp((distance(world.xyz, eye) - 80.0) / 260.0, 0.0, 0.85);
    vec4 surface = color * tint;
    shade = vec4(mix(surface.rgb * light, fogColor, fog), surface.a);
    gl_Position = viewProjection * world;
}
)";

constexpr const char* FragmentShader = R"(
in vec4 shade;
out vec4 fragment;
void main() { fragment = shade; }
)";

constexpr Color SkyColor{0.62f, 0.78f, 0.93f, 1};
constexpr float NearPlane = 0.05f, FarPlane = 500;
// Shadows lie just above the highest floor surface.
constexpr float ShadowHeight = 0.04f;

glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }

// The attribute locations of an instance's place (four columns) and tint.
constexpr unsigned PlaceLocation = 3, TintLocation = 7;
// How far a character's limbs may swing beyond its model's rest bounds.
constexpr float PoseMargin = 1.3f;

// Read right to left: scale, then rotate, then move. glm's quaternion constructor takes w first,
// unlike the x, y, z, w order often used elsewhere.
glm::mat4 poseMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    return glm::translate(glm::mat4(1), toGlm(position)) *
           glm::mat4_cast(glm::quat(rotation.w, rotation.x, rotation.y, rotation.z)) *
           glm::scale(glm::mat4(1), toGlm(scale));
}

// The box round `vertices`, and a sphere round them: the box's middle and the farthest corner
// from it.
struct Bounds {
    glm::vec3 low{0}, high{0};
    glm::vec3 center{0};
    float radius = 0;
};
Bounds boundsOf(const std::vector<MeshVertex>& vertices) {
    if (vertices.empty()) return {};
    glm::vec3 low = vertices.front().position, high = low;
    for (const MeshVertex& vertex : vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    Bounds bounds{low, high, (low + high) * 0.5f, 0};
    for (const MeshVertex& vertex : vertices)
        bounds.radius = std::max(bounds.radius, glm::distance(bounds.center, vertex.position));
    return bounds;
}

// A still model larger than this (its parts' bounding radius, metres) is drawn in pieces of
// `PieceCells` to a side, so that what lies out of view is not drawn: the airfield round the
// gate, the sky, the halls and the hulls.
constexpr float PiecedModelRadius = 12;
constexpr float PieceCells = 8;

}  // namespace

struct SceneRenderer::GpuModel {
    // One draw's share of the model: a part's triangles, or a piece of them. A still model's
    // ranges have their own bounds (model space), so that those out of view are left out.
    struct Range {
        Joint joint;
        int first, count;
        std::optional<Bounds> bounds;
    };
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    std::vector<Range> ranges;
    Model shape;  // the model without its meshes: joints, fit, flags
    // A sphere in model space around every pose the model takes.
    Bounds bounds;
    // Its place among this frame's batches of one pass, and the frame that place is for.
    int batch = 0;
    unsigned batchFrame = 0;

    explicit GpuModel(Model model) {
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
        const bool still =
            !model.character && !model.animated && !model.door && !model.facesCamera && model.fit == ModelFit::Pose;
        const auto addRange = [&](Joint joint, const MeshData& mesh, std::optional<Bounds> bounds) {
            const auto base = static_cast<std::uint32_t>(vertices.size());
            ranges.push_back({joint, static_cast<int>(indices.size()), static_cast<int>(mesh.indices.size()), bounds});
            vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
            for (const std::uint32_t index : mesh.indices) indices.push_back(base + index);
        };
        for (ModelPart& part : model.parts) {
            const Bounds whole = boundsOf(part.mesh.vertices);
            if (still && whole.radius > PiecedModelRadius) {
                for (const MeshData& piece : splitIntoRegions(part.mesh, 2 * whole.radius / PieceCells))
                    addRange(part.joint, piece, boundsOf(piece.vertices));
            } else {
                addRange(part.joint, part.mesh, still ? std::optional(whole) : std::nullopt);
            }
            part.mesh = {};
        }
        shape = std::move(model);
        bounds = boundsOf(vertices);
        if (shape.character) bounds.radius *= PoseMargin;
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
        // The instance's place and tint advance once per instance; where they are read from is
        // set for each batch.
        for (unsigned location = PlaceLocation; location <= TintLocation; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        glBindVertexArray(0);
    }
    ~GpuModel() {
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
    }
    GpuModel(const GpuModel&) = delete;
    GpuModel& operator=(const GpuModel&) = delete;
};

// One model to draw: where, posed how, tinted how; `distance` from the camera orders the solid
// ones, `sequence` (the order they were collected in) breaks ties.
struct SceneRenderer::DrawItem {
    GpuModel* model;
    glm::mat4 place;
    JointMatrices joints;
    Color tint{1, 1, 1, 1};
    float distance = 0;
    int sequence = 0;
};

// One copy of one part of a model, as the vertex shader reads it.
struct SceneRenderer::Instance {
    glm::mat4 place;
    Color tint;
};

// The copies of one part of one model, drawn in one call: instances `first`… of the frame's.
struct SceneRenderer::Batch {
    const GpuModel* model;
    int range, first, count;
};

SceneRenderer::SceneRenderer(const ModelLibrary& models, ShaderDialect dialect)
    : library_(models),
      program_("scene", VertexShader, FragmentShader, dialect),
      viewProjectionLocation_(program_.uniform("viewProjection")),
      litLocation_(program_.uniform("lit")),
      sunLocation_(program_.uniform("towardSun")),
      eyeLocation_(program_.uniform("eye")),
      fogLocation_(program_.uniform("fogColor")) {
    glGenBuffers(1, &instanceBuffer_);
}

SceneRenderer::~SceneRenderer() { glDeleteBuffers(1, &instanceBuffer_); }

SceneRenderer::GpuModel& SceneRenderer::gpuModel(std::string_view name) {
    auto found = models_.find(name);
    if (found == models_.end()) {
        Model model;
        if (name == "wallBox") {
            // A unit box in white: walls are drawn by stretching it over their colliders.
            MeshBuilder builder;
            builder.box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
            model.parts.push_back({Joint::Root, builder.take()});
        } else if (name == "blobShadow") {
            MeshBuilder builder;
            builder.disc(1, {0, 0, 0, 0.42f}, {0, 0, 0, 0}, 20);
            model.parts.push_back({Joint::Root, builder.take()});
        } else {
            model = library_.build(name);
        }
        found = models_.emplace(std::string(name), std::make_unique<GpuModel>(std::move(model))).first;
    }
    return *found->second;
}

ViewCamera SceneRenderer::cameraFor(const RenderList& list, float aspect) {
    const float authored = list.camera ? list.camera->verticalFieldOfView : 60.0f;
    const float vertical =
        aspect >= 1 ? authored
                    : std::min(100.0f, glm::degrees(2 * std::atan(std::tan(glm::radians(authored) / 2) / aspect)));
    if (list.camera) return {list.camera->position, list.camera->rotation, vertical};
    return {{0, 12, -14}, Quat::lookRotation(Vec3{0, -12, 14}), vertical};
}

void SceneRenderer::draw(const RenderList& list, int width, int height) {
    draw(list, cameraFor(list, static_cast<float>(std::max(1, width)) / static_cast<float>(std::max(1, height))), width,
         height);
}

bool SceneRenderer::visible(glm::vec3 modelCenter, float modelRadius, const glm::mat4& place) const {
    const glm::vec4 center = place * glm::vec4(modelCenter, 1);
    const float scale = std::max({glm::length(glm::vec3(place[0])), glm::length(glm::vec3(place[1])),
                                  glm::length(glm::vec3(place[2]))});
    const float radius = modelRadius * scale;
    for (const glm::vec4& plane : frustum_)
        if (glm::dot(plane, center) < -radius * glm::length(glm::vec3(plane))) return false;
    return !occlusion_.hides(glm::vec3(center), radius);
}

void SceneRenderer::add(std::vector<DrawItem>& pass, GpuModel& model, const glm::mat4& place,
                        const JointMatrices& joints, Color tint) {
    ++collected_;
    if (!visible(model.bounds.center, model.bounds.radius, place)) return;
    pass.push_back({&model, place, joints, tint, 0, collected_});
}

void SceneRenderer::occlude(const RenderList& list, const glm::mat4& view, const glm::mat4& projection) {
    occlusion_.begin(view, projection, width_, height_);
    if (!occlusionCulling_) return;  // an empty map hides nothing
    for (const RenderItem& item : list.items) {
        if (item.model.empty()) {
            if (item.color.a >= 1) occlusion_.addBox(poseMatrix(item.position, item.rotation, item.scale));
            continue;
        }
        const GpuModel& model = gpuModel(library_.look(item.model, item.look));
        if (model.shape.occluders.empty() || model.shape.fit != ModelFit::Pose || model.shape.facesCamera) continue;
        const glm::mat4 place = poseMatrix(item.position, item.rotation, item.scale);
        const glm::mat3 turn(place);
        for (const Occluder& occluder : model.shape.occluders)
            occlusion_.addPanel(glm::vec3(place * glm::vec4(occluder.corner, 1)), turn * occluder.u, turn * occluder.v);
    }
    occlusion_.finish();
}

void SceneRenderer::collect(const RenderList& list) {
    solid_.clear();
    shadows_.clear();
    glows_.clear();
    const double time = list.gameTime;
    const auto seconds = static_cast<float>(time);
    JointMatrices rest;
    rest.fill(glm::mat4(1));
    GpuModel& shadow = gpuModel("blobShadow");
    const auto addShadow = [&](Vec3 at, float radius) {
        add(shadows_, shadow, poseMatrix({at.x, ShadowHeight, at.z}, {}, {radius, 1, radius}), rest);
    };
    // Markers bob and turn their floating part.
    JointMatrices bobbing = rest;
    bobbing[static_cast<size_t>(Joint::Body)] = glm::translate(glm::mat4(1), {0, 0.08f * std::sin(2.5f * seconds), 0}) *
                                                glm::rotate(glm::mat4(1), seconds, {0, 1, 0});
    GpuModel& box = gpuModel("wallBox");

    for (const RenderItem& item : list.items) {
        if (item.model.empty()) {
            add(solid_, box, poseMatrix(item.position, item.rotation, item.scale), rest, item.color);
            continue;
        }
        GpuModel& model = gpuModel(library_.look(item.model, item.look));
        if (model.ranges.empty()) continue;
        glm::mat4 place = poseMatrix(item.position, item.rotation, item.scale);
        if (model.shape.fit == ModelFit::VolumeFloor) {
            const Shape shape = item.volume.value_or(Shape::box({1, 1, 1}));
            const Vec3 size = shape.kind == Shape::Kind::Box ? shape.halfExtents * 2 : Vec3::one() * 2 * shape.radius;
            const Vec3 at = item.position + Vec3{shape.center.x, 0, shape.center.z};
            place = poseMatrix(at, {}, {size.x, 1, size.z});
        }
        if (model.shape.facesCamera) {
            const Vec3 toward = camera_.position - item.position;
            place = poseMatrix(item.position,
                               Quat::angleAxis(glm::degrees(std::atan2(toward.x, toward.z)), Vec3::up()), Vec3::one());
        }
        JointMatrices joints = model.shape.animated ? bobbing : rest;
        // A marker's floating part keeps its size however large the floor it marks.
        if (model.shape.fit == ModelFit::VolumeFloor)
            joints[static_cast<size_t>(Joint::Body)] =
                glm::inverse(glm::mat4(glm::mat3(place))) * joints[static_cast<size_t>(Joint::Body)];
        if (model.shape.character) {
            Pose pose = item.animated ? poseFromFlags(item.flags, time) : Pose{.time = time};
            // Passengers led along a path walk while they are being moved.
            if (item.moving && pose.sit == 0) pose.walk = std::max(pose.walk, pose.run > 0 ? 0.0f : 1.0f);
            if (item.carries) pose.carry = 1;
            if (item.phones) pose.phone = 1;
            joints = jointMatrices(model.shape, pose);
            addShadow(item.position, model.shape.shadowRadius);
        } else if (model.shape.shadowRadius > 0) {
            addShadow(item.position, model.shape.shadowRadius);
        } else if (model.shape.door && item.animated) {
            if (flagSet(item.flags, "openDoor"))
                joints[static_cast<size_t>(Joint::Root)] = glm::translate(glm::mat4(1), model.shape.opensBy);
        }
        add(model.shape.glow ? glows_ : solid_, model, place, joints);
        addProps(item, model, place, seconds);
    }
}

void SceneRenderer::addProps(const RenderItem& item, const GpuModel& model, const glm::mat4& place, float seconds) {
    JointMatrices rest;
    rest.fill(glm::mat4(1));
    const auto addProp = [&](GpuModel& prop, const glm::mat4& at) { add(prop.shape.glow ? glows_ : solid_, prop, at, rest); };
    const std::vector<glm::mat4>& slots = model.shape.propSlots;
    for (std::size_t slot = 0; slot < item.props.size() && slot < slots.size(); ++slot)
        addProp(gpuModel(item.props[slot]), place * slots[slot]);
    if (!model.shape.pictureSlot || item.picture.empty()) return;
    const std::string_view picture = library_.pictureModel(item.picture);
    if (picture.empty()) return;
    // It turns with a board that faces the camera, and sways.
    const Vec3 toward = camera_.position - item.position;
    const glm::mat4 facing =
        model.shape.facesCamera
            ? glm::translate(glm::mat4(1), toGlm(item.position)) *
                  glm::rotate(glm::mat4(1), std::atan2(toward.x, toward.z), {0, 1, 0})
            : place;
    addProp(gpuModel(picture), facing * *model.shape.pictureSlot *
                                   glm::rotate(glm::mat4(1), 0.4f * std::sin(1.3f * seconds), {0, 1, 0}) *
                                   glm::scale(glm::mat4(1), glm::vec3(model.shape.pictureScale)));
}

void SceneRenderer::draw(const RenderList& list, const ViewCamera& camera, int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    camera_ = camera;
    const glm::vec3 eye = toGlm(camera_.position);
    const glm::vec3 right = toGlm(camera_.rotation * Vec3::right()), up = toGlm(camera_.rotation * Vec3::up()),
                    forward = toGlm(camera_.rotation * Vec3::forward());
    // Rows: the camera's right, up and forward axes (a left-handed view looking down +z).
    glm::mat4 view(1);
    for (int column = 0; column < 3; ++column) {
        view[column][0] = right[column];
        view[column][1] = up[column];
        view[column][2] = forward[column];
    }
    view[3] = glm::vec4(-glm::dot(right, eye), -glm::dot(up, eye), -glm::dot(forward, eye), 1);
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera_.verticalFieldOfView), aspect, NearPlane, FarPlane);
    viewProjection_ = projection * view;
    // The planes of the view's frustum, facing in (the rows of the projection added and taken
    // away): what lies wholly behind one is not drawn.
    const glm::mat4 rows = glm::transpose(viewProjection_);
    for (int axis = 0; axis < 3; ++axis) {
        frustum_[2 * axis] = rows[3] + rows[axis];
        frustum_[2 * axis + 1] = rows[3] - rows[axis];
    }

    collected_ = 0;
    occlude(list, view, projection);
    collect(list);
    // Nearest first and scenery last, so that the depth test spares the pixels hidden behind.
    for (DrawItem& item : solid_)
        item.distance = item.model->shape.scenery ? 1e9f : glm::distance(glm::vec3(item.place[3]), eye);
    std::sort(solid_.begin(), solid_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.sequence < b.sequence;
    });
    instances_.clear();
    batches_.clear();
    const Passes passes{batch(solid_), batch(shadows_), batch(glows_)};

    stats_ = {.width = width_, .height = height_};
    glViewport(0, 0, width_, height_);
    glClearColor(SkyColor.r, SkyColor.g, SkyColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Triangles are wound clockwise seen from outside (MeshBuilder); inner faces are not drawn.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    program_.use();
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    const glm::vec3 sun = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));
    glUniform3f(sunLocation_, sun.x, sun.y, sun.z);
    glUniform3f(eyeLocation_, eye.x, eye.y, eye.z);
    glUniform3f(fogLocation_, SkyColor.r, SkyColor.g, SkyColor.b);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);

    glUniform1f(litLocation_, 1);
    drawBatches(passes.solid);
    // See-through layers over the solid ones, without hiding each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUniform1f(litLocation_, 0);
    drawBatches(passes.shadows);
    glDisable(GL_CULL_FACE);
    drawBatches(passes.glows);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

SceneRenderer::BatchRange SceneRenderer::batch(const std::vector<DrawItem>& items) {
    const int firstBatch = static_cast<int>(batches_.size());
    // The models in the order they first appear, each gathering its items in their order: a
    // counting sort into reused storage.
    ++batchFrame_;
    modelOrder_.clear();
    for (const DrawItem& item : items) {
        if (item.model->batchFrame != batchFrame_) {
            item.model->batchFrame = batchFrame_;
            item.model->batch = static_cast<int>(modelOrder_.size());
            modelOrder_.push_back({item.model, 0});
        }
        ++modelOrder_[static_cast<std::size_t>(item.model->batch)].second;
    }
    int next = 0;
    for (auto& [model, start] : modelOrder_) {
        const int count = start;
        start = next;
        next += count;
    }
    grouped_.resize(items.size());
    for (const DrawItem& item : items)
        grouped_[static_cast<std::size_t>(modelOrder_[static_cast<std::size_t>(item.model->batch)].second++)] = &item;
    // Then one batch per part of each model, its instances in the items' order.
    for (std::size_t at = 0; at < grouped_.size();) {
        const GpuModel& model = *grouped_[at]->model;
        std::size_t end = at;
        while (end < grouped_.size() && grouped_[end]->model == &model) ++end;
        for (std::size_t part = 0; part < model.ranges.size(); ++part) {
            const GpuModel::Range& range = model.ranges[part];
            const auto joint = static_cast<std::size_t>(range.joint);
            const auto first = static_cast<int>(instances_.size());
            // A range with bounds of its own is drawn where it may be seen: in the frustum and not
            // wholly behind the occlusion map's surfaces. Its sphere and its box each hold all its
            // triangles, so either one hidden will do (a piece's box hugs the cabin's hull better;
            // the sphere is tighter round a long diagonal piece).
            const auto seen = [&](const glm::mat4& place) {
                return !range.bounds || (visible(range.bounds->center, range.bounds->radius, place) &&
                                         !occlusion_.hides(range.bounds->low, range.bounds->high, place));
            };
            for (std::size_t i = at; i < end; ++i)
                if (const glm::mat4 place = grouped_[i]->place * grouped_[i]->joints[joint]; seen(place))
                    instances_.push_back({place, grouped_[i]->tint});
            if (const int count = static_cast<int>(instances_.size()) - first; count > 0)
                batches_.push_back({&model, static_cast<int>(part), first, count});
        }
        at = end;
    }
    return {firstBatch, static_cast<int>(batches_.size()) - firstBatch};
}

void SceneRenderer::drawBatches(BatchRange range) {
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (int b = range.first; b < range.first + range.count; ++b) {
        const Batch& batch = batches_[static_cast<std::size_t>(b)];
        const GpuModel::Range& part = batch.model->ranges[static_cast<std::size_t>(batch.range)];
        glBindVertexArray(batch.model->vertexArray);
        const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(Instance);
        for (unsigned column = 0; column < 4; ++column)
            glVertexAttribPointer(PlaceLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Instance, place) +
                                                                column * sizeof(glm::vec4)));
        glVertexAttribPointer(TintLocation, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<long>(part.count / 3) * batch.count;
        glDrawElementsInstanced(
            GL_TRIANGLES, part.count, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.first) * sizeof(std::uint32_t)), batch.count);
    }
}

// Counts items of the last draw, not GL calls: a model with several ranges counts once, and
// shadows are left out.
int SceneRenderer::drawnModels() const { return static_cast<int>(solid_.size() + glows_.size()); }

// Gives pixels from the top left corner, using the last draw's camera and size. The centre of an
// 800 by 600 view maps to 400, 300. Points beside the view still get coordinates, which then lie
// outside the window.
std::optional<Vec2> SceneRenderer::project(Vec3 world) const {
    const glm::vec4 clip = viewProjection_ * glm::vec4(toGlm(world), 1);
    // For this projection w is the distance in front of the camera, so points behind it or closer
    // than the near plane have no place on screen. Dividing by a negative w would mirror them into
    // view.
    if (clip.w <= NearPlane) return std::nullopt;
    return Vec2{(clip.x / clip.w + 1) * 0.5f * static_cast<float>(width_),
                (1 - clip.y / clip.w) * 0.5f * static_cast<float>(height_)};
}

}  // namespace velquora
