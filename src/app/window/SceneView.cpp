/*
 * Draws the engine's objects as scaled copies of two meshes, a unit cube and a unit sphere, which
 * the constructor uploads once. Each draw picks a camera, builds one view-projection matrix, sorts
 * the shown shapes into an opaque and a translucent list, and renders the lists in that order. The
 * camera, matrix, size and task labels of that draw stay in the object, so project() and the
 * accessors answer for the last picture and not for the engine's present state.
 */
#include "app/window/SceneView.h"

#include "app/render/Gl.h"
#include "content/LevelSceneParts.h"
#include "levelplay/Tags.h"
#include "platform/ActiveCamera.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace velquora {

namespace {

// The matrix comes in as a uniform, while `center` and `size` place each instance, so no model
// matrix is needed. Dividing the normal by `size` keeps it perpendicular to the surface under
// uneven scaling; its length is then arbitrary, and the fragment shader normalizes it.
constexpr const char* VertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProjection;
uniform vec3 center;
uniform vec3 size;
out vec3 worldNormal;
void main() {
    worldNormal = normal / size;
    gl_Position = viewProjection * vec4(center + position * size, 1.0);
}
)";

// Lit from the camera, both faces alike, so that a surface facing the camera shows its colour.
constexpr const char* FragmentShader = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
uniform vec3 towardLight;
out vec4 fragment;
void main() {
    float facing = abs(dot(normalize(worldNormal), towardLight));
    fragment = vec4(color.rgb * (0.45 + 0.55 * facing), color.a);
}
)";

constexpr Color SkyColor{0.53f, 0.70f, 0.86f, 1};
constexpr Color FloorColor{0.30f, 0.32f, 0.36f, 1};
constexpr float FloorHalfSize = 100;
// Distances along the camera's forward axis; project() also uses the near one as its cut-off.
constexpr float NearPlane = 0.1f, FarPlane = 400;

unsigned compileShader(unsigned kind, const char* source) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        // A failed compile ends construction with the driver's log, cut to the 1023 characters
        // that fit the buffer.
        throw std::runtime_error(std::string("the scene shader does not compile: ") + log);
    }
    return shader;
}

// Interleaved position and normal, three floats each.
using Vertices = std::vector<float>;

// These six floats are the layout that the constructor's attribute pointers and its vertex count
// rely on; a change here must be made there too.
void addVertex(Vertices& vertices, Vec3 position, Vec3 normal) {
    vertices.insert(vertices.end(), {position.x, position.y, position.z, normal.x, normal.y, normal.z});
}

// A cube from −0.5 to 0.5 on each axis.
Vertices cubeVertices() {
    Vertices vertices;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            float normal[3] = {0, 0, 0};
            normal[axis] = side;
            // The two other axes in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto corner = [&](float a, float b) {
                float p[3];
                p[axis] = 0.5f * side;
                p[u] = 0.5f * a;
                p[v] = 0.5f * b;
                addVertex(vertices, {p[0], p[1], p[2]}, {normal[0], normal[1], normal[2]});
            };
            // Two triangles a face, 36 vertices in all. The corners run the same way round on both
            // sides of an axis, so opposite faces have opposite winding as seen from outside;
            // draw() therefore keeps face culling off.
            corner(-1, -1), corner(1, -1), corner(1, 1);
            corner(-1, -1), corner(1, 1), corner(-1, 1);
        }
    return vertices;
}

// A sphere of radius 1.
Vertices sphereVertices() {
    constexpr int Rings = 14, Segments = 20;
    const auto point = [](int ring, int segment) {
        // The angle from the +y pole: ring 0 is the top point, ring 14 the bottom one. At the
        // poles a quad's two corners coincide, so one of its two triangles has no area and draws
        // nothing.
        const float theta = std::numbers::pi_v<float> * ring / Rings;
        const float phi = 2 * std::numbers::pi_v<float> * segment / Segments;
        return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    };
    Vertices vertices;
    for (int ring = 0; ring < Rings; ++ring)
        for (int segment = 0; segment < Segments; ++segment) {
            const Vec3 a = point(ring, segment), b = point(ring + 1, segment), c = point(ring + 1, segment + 1),
                       d = point(ring, segment + 1);
            // On a unit sphere around the origin a point is also its own outward normal.
            for (Vec3 p : {a, b, c, a, c, d}) addVertex(vertices, p, p);
        }
    return vertices;
}

// Row-major 4 × 4 product.
void multiply(const float* a, const float* b, float* out) {
    // `out` is written while `a` and `b` are still being read, so it must not overlap either of
    // them.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[row * 4 + k] * b[k * 4 + col];
            out[row * 4 + col] = sum;
        }
}

}  // namespace

// The task volume's colour is the one with an alpha below 1, and draw() uses it in the blended
// pass; the others are meant for the opaque pass, where blending is off.
Color roleColor(ShapeRole role) {
    switch (role) {
        case ShapeRole::Avatar:
            return {0.95f, 0.55f, 0.10f, 1};
        case ShapeRole::Passenger:
            return {0.25f, 0.45f, 0.90f, 1};
        case ShapeRole::TaskVolume:
            return {0.20f, 0.85f, 0.35f, 0.35f};
        case ShapeRole::Wall:
            return {0.72f, 0.72f, 0.76f, 1};
        case ShapeRole::Prop:
            return {0.60f, 0.42f, 0.25f, 1};
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new role is left out.
    return {};
}

SceneView::SceneView() {
    const unsigned vertex = compileShader(GL_VERTEX_SHADER, VertexShader);
    const unsigned fragment = compileShader(GL_FRAGMENT_SHADER, FragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // A shader attached to a program is only marked for deletion here; OpenGL frees it once the
    // program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    viewProjectionLocation_ = glGetUniformLocation(program_, "viewProjection");
    centerLocation_ = glGetUniformLocation(program_, "center");
    sizeLocation_ = glGetUniformLocation(program_, "size");
    colorLocation_ = glGetUniformLocation(program_, "color");
    lightLocation_ = glGetUniformLocation(program_, "towardLight");

    // The vertex array records the buffer and attribute setup that follows, so drawing needs to
    // bind only the vertex array. Attributes 0 and 1 match the locations in VertexShader: a vertex
    // takes 24 bytes, with the normal 12 bytes in.
    const auto upload = [](Mesh& mesh, const Vertices& vertices) {
        glGenVertexArrays(1, &mesh.vertexArray);
        glBindVertexArray(mesh.vertexArray);
        glGenBuffers(1, &mesh.buffer);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<long>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        mesh.vertexCount = static_cast<int>(vertices.size() / 6);
    };
    upload(cube_, cubeVertices());
    upload(sphere_, sphereVertices());
    glBindVertexArray(0);
}

// The OpenGL context that made these objects must still be current here, so the view has to go
// before its context does.
SceneView::~SceneView() {
    for (Mesh* mesh : {&cube_, &sphere_}) {
        glDeleteBuffers(1, &mesh->buffer);
        glDeleteVertexArrays(1, &mesh->vertexArray);
    }
    glDeleteProgram(program_);
}

ViewCamera SceneView::chooseCamera(const Engine& engine, float aspect) {
    SceneObject* chosen = activeCamera(engine);
    const float authored = chosen ? chosen->component<Camera>()->verticalFieldOfView : 60.0f;
    // A tall window keeps the horizontal view of a wide one.
    const float toRadians = std::numbers::pi_v<float> / 180;
    // Below an aspect of 1 the authored angle becomes the horizontal one. With 60 degrees and an
    // aspect of 0.5, tan(30°) / 0.5 is 1.155, whose arctangent doubled gives about 98 degrees;
    // narrower windows soon meet the cap of 100, which keeps the distortion bounded.
    const float vertical =
        aspect >= 1 ? authored
                    : std::min(100.0f, 2 * std::atan(std::tan(authored * toRadians / 2) / aspect) / toRadians);
    if (chosen) return {chosen->position(), chosen->rotation(), vertical};
    // The fallback looks from 12 up and 14 back straight at the origin, since the direction is the
    // position negated.
    return {{0, 12, -14}, Quat::lookRotation(Vec3{0, -12, 14}), vertical};
}

void SceneView::draw(const Engine& engine, int width, int height) {
    // At least one pixel a side, so that a window of zero height does not divide by zero in the
    // aspect.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    camera_ = chooseCamera(engine, static_cast<float>(width_) / height_);

    const Vec3 right = camera_.rotation * Vec3::right(), up = camera_.rotation * Vec3::up(),
               forward = camera_.rotation * Vec3::forward(), eye = camera_.position;
    // The rows are the camera's axes, each with the eye's offset taken out, so the eye maps to
    // zero and the third coordinate grows in front of the camera.
    const float view[16] = {right.x,   right.y,   right.z,   -dot(right, eye),   up.x, up.y, up.z, -dot(up, eye),
                            forward.x, forward.y, forward.z, -dot(forward, eye), 0,    0,    0,    1};
    // Degrees times π / 360 is half the angle in radians: 60 degrees gives 1 / tan(30°), about
    // 1.73.
    const float focal = 1 / std::tan(camera_.verticalFieldOfView * std::numbers::pi_v<float> / 360);
    const float aspect = static_cast<float>(width_) / height_;
    // The last row copies the view depth into w, so depth is positive ahead. At the near plane,
    // 0.1, the third row gives -0.1, which is -1 after division by w; at 400 it gives 400, which
    // becomes 1.
    const float projection[16] = {focal / aspect,
                                  0,
                                  0,
                                  0,
                                  0,
                                  focal,
                                  0,
                                  0,
                                  0,
                                  0,
                                  (FarPlane + NearPlane) / (FarPlane - NearPlane),
                                  -2 * FarPlane * NearPlane / (FarPlane - NearPlane),
                                  0,
                                  0,
                                  1,
                                  0};
    multiply(projection, view, viewProjection_);

    // The floor's top lies at -0.06 + 0.05 = -0.01, just under height zero, so shapes resting on
    // zero do not flicker against it.
    std::vector<Instance> opaque{{&cube_, {0, -0.06f, 0}, {2 * FloorHalfSize, 0.1f, 2 * FloorHalfSize}, FloorColor}};
    std::vector<Instance> translucent;
    taskLabels_.clear();
    // Scales differ by mesh: the cube has side 1 and takes full extents, the sphere has radius 1
    // and takes the radius. Only the object's position is applied, so boxes are drawn along the
    // world axes.
    const auto add = [&](std::vector<Instance>& into, const SceneObject& object, const Shape& shape, Color color) {
        const Vec3 center = object.position() + shape.center;
        if (shape.kind == Shape::Kind::Box)
            into.push_back({&cube_, center, shape.halfExtents * 2, color});
        else
            into.push_back({&sphere_, center, Vec3::one() * shape.radius, color});
    };
    engine.forEachObject([&](SceneObject& object) {
        if (!object.shown()) return;
        const Renderer* renderer = object.component<Renderer>();
        // The avatar rig is tagged; the model it holds shares its body's place and colour.
        const bool avatar = object.tag() == Tags::Player || (object.parent() && object.parent()->tag() == Tags::Player);
        // The first match wins: a passenger on the wall layer keeps the passenger's colour.
        const ShapeRole role = avatar                        ? ShapeRole::Avatar
                               : object.tag() == Tags::Passenger ? ShapeRole::Passenger
                               : object.layer() == WallLayer ? ShapeRole::Wall
                                                             : ShapeRole::Prop;
        // An authored colour stands for the role's colour of the object's solid shapes.
        const Color solid = renderer && renderer->color ? *renderer->color : roleColor(role);
        const Collider* collider = object.component<Collider>();
        if (collider && collider->enabled) add(opaque, object, collider->shape, solid);
        // The authored size stands in only when no enabled collider was drawn, so an object does
        // not get two solid shapes.
        if (renderer && renderer->size.x > 0 && renderer->size.y > 0 && renderer->size.z > 0 &&
            !(collider && collider->enabled))
            add(opaque, object, Shape::box(renderer->size), solid);
        // This comes on top of any solid shape, so one object can be in both lists.
        if (const TriggerVolume* volume = object.component<TriggerVolume>(); volume && volume->enabled) {
            add(translucent, object, volume->shape, roleColor(ShapeRole::TaskVolume));
            taskLabels_.push_back({object.name(), object.position() + volume->shape.center});
        }
    });

    glViewport(0, 0, width_, height_);
    glClearColor(SkyColor.r, SkyColor.g, SkyColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    // The light direction points back toward the camera, in world space like the normals.
    glUniform3f(lightLocation_, -forward.x, -forward.y, -forward.z);
    glDisable(GL_BLEND);
    drawInstances(opaque, viewProjection_);
    // Task volumes show what stands inside them.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Volumes are still tested against the solid shapes' depth but write none, so one volume does
    // not hide another drawn after it.
    glDepthMask(GL_FALSE);
    drawInstances(translucent, viewProjection_);
    // glClear obeys the depth mask, so leaving writes off would keep the next frame from clearing
    // its depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneView::drawInstances(const std::vector<Instance>& instances, const float* viewProjection) const {
    // GL_TRUE transposes the row-major matrix into OpenGL's column order. Uniform calls act on the
    // program in use, so draw() must bind program_ first.
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_TRUE, viewProjection);
    for (const Instance& instance : instances) {
        glBindVertexArray(instance.mesh->vertexArray);
        glUniform3f(centerLocation_, instance.center.x, instance.center.y, instance.center.z);
        glUniform3f(sizeLocation_, instance.scale.x, instance.scale.y, instance.scale.z);
        glUniform4f(colorLocation_, instance.color.r, instance.color.g, instance.color.b, instance.color.a);
        glDrawArrays(GL_TRIANGLES, 0, instance.mesh->vertexCount);
    }
}

std::optional<Vec2> SceneView::project(Vec3 world) const {
    const float* m = viewProjection_;
    const float clip[4] = {m[0] * world.x + m[1] * world.y + m[2] * world.z + m[3],
                           m[4] * world.x + m[5] * world.y + m[6] * world.z + m[7],
                           m[8] * world.x + m[9] * world.y + m[10] * world.z + m[11],
                           m[12] * world.x + m[13] * world.y + m[14] * world.z + m[15]};
    // w is the distance ahead of the camera, so this drops points behind it or nearer than 0.1 and
    // keeps the division below away from zero. Before the first draw the matrix is all zeros and
    // every finite point ends here.
    if (clip[3] <= NearPlane) return std::nullopt;
    // Maps -1..1 to pixels, with y turned over because rows count from the top: on 1280 × 720,
    // (0.5, 0.5) becomes (960, 180). A point beyond the screen's edge still gets coordinates,
    // outside that range.
    return Vec2{(clip[0] / clip[3] + 1) * 0.5f * width_, (1 - clip[1] / clip[3]) * 0.5f * height_};
}

}  // namespace velquora
