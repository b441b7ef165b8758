// Ray casts and wall moves go through the physics world's broadphase of the colliders, which it
// refreshes only for the colliders that report a change. Whatever changed, every answer must be
// the one a test of every shown, enabled collider gives.

#include "platform/Shapes.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <limits>
#include <vector>

namespace velquora {
namespace {

using testing::launchScene;

// Layer numbers, not masks: setLayer takes them as they are, while the queries take layerBit of
// them.
constexpr int Walls = 3;
constexpr int Props = 5;
constexpr float Radius = 0.3f;

// A hall of pillars on a 3 m grid (boxes on the wall layer, balls on the props layer), a cart
// carrying a crate, a hidden pillar and a disabled one.
struct Hall {
    std::unique_ptr<Engine> engine;
    // Filled x by x with z running fastest, so the pillar at grid place (x, z) has index (x + 2) *
    // 5 + (z + 2): 12 is the box at the centre, 6 the box at (-3, -3) and 0 the box in the corner
    // at (-6, -6).
    std::vector<SceneObject*> pillars;
    SceneObject* cart = nullptr;
    SceneObject* hidden = nullptr;
    SceneObject* disabled = nullptr;
};

Hall makeHall() {
    Hall hall;
    hall.engine = launchScene([&](Scene& scene) {
        for (int x = -2; x <= 2; ++x)
            for (int z = -2; z <= 2; ++z) {
                SceneObject& pillar = scene.create("pillar");
                // The remainder of a negative sum is negative in C++, so the test is against 0,
                // not 1: x = -2, z = 1 gives -1 and still makes a ball. Neighbours along x or z
                // alternate, which gives 13 boxes and 12 balls.
                const bool ball = (x + z) % 2 != 0;
                pillar.setLayer(ball ? Props : Walls);
                // A box 3 high centred at 1.5 stands on the floor; a ball spans heights 0.4 to
                // 1.6, so the rays at 0.5 and 1.5 can meet both kinds.
                pillar.setPosition({3.0f * x, ball ? 1.0f : 1.5f, 3.0f * z});
                pillar.add(Collider{ball ? Shape::sphere(0.6f) : Shape::box({1, 3, 1})});
                hall.pillars.push_back(&pillar);
            }
        hall.cart = &scene.create("cart");
        hall.cart->setPosition({1.5f, 0, 1.5f});
        SceneObject& crate = hall.cart->addChild("crate");
        crate.setLayer(Walls);
        // The cart has no collider of its own. The crate's comes to (1.5, 1, 1.5) through its
        // parent, so moving the cart changes a collider whose own object was never written.
        crate.setLocalPosition({0, 1, 0});
        crate.add(Collider{Shape::box({0.8f, 2, 0.8f})});
        hall.hidden = &scene.create("hidden");
        hall.hidden->setLayer(Walls);
        hall.hidden->setPosition({-1.5f, 1.5f, 0});
        hall.hidden->add(Collider{Shape::box({1, 3, 1})});
        hall.hidden->setActive(false);
        hall.disabled = &scene.create("disabled");
        hall.disabled->setLayer(Walls);
        hall.disabled->setPosition({0, 1.5f, -1.5f});
        hall.disabled->add(Collider{.shape = Shape::box({1, 3, 1}), .enabled = false});
    });
    return hall;
}

// The answers of a test of every shown, enabled collider.
std::optional<float> rayThroughEveryCollider(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance,
                                             LayerMask mask) {
    // With a unit direction the entry found by rayEntry is a distance, which can be compared with
    // maxDistance.
    const Vec3 unit = direction.normalized();
    if (mask == 0 || unit.length() == 0 || !(maxDistance > 0)) return std::nullopt;
    std::optional<float> nearest;
    engine.forEachObject([&](SceneObject& live) {
        const SceneObject& object = live;
        const Collider* collider = object.component<Collider>();
        if (!object.shown() || !collider || !collider->enabled || !(mask & layerBit(object.layer()))) return;
        const auto hit = rayEntry(origin, unit, placed(collider->shape, object.position()));
        if (hit && *hit <= maxDistance && (!nearest || *hit < *nearest)) nearest = hit;
    });
    return nearest;
}

Vec3 slideThroughEveryCollider(Engine& engine, Vec3 from, Vec3 to, float radius, LayerMask walls) {
    if (walls == 0) return to;
    std::vector<WallFootprint> footprints;
    engine.forEachObject([&](SceneObject& live) {
        const SceneObject& object = live;
        const Collider* collider = object.component<Collider>();
        if (!object.shown() || !collider || !collider->enabled || !(walls & layerBit(object.layer()))) return;
        const WallFootprint wall = footprint(placed(collider->shape, object.position()), radius);
        if (holds(wall, from)) footprints.push_back(wall);
    });
    return slideThrough(from, to, footprints);
}

// Every answer of a battery of rays and moves across the hall, checked against the test of
// every collider; returned so that a case can tell that its change moved some answer.
struct Answers {
    // A miss is stored as an empty optional rather than skipped, so the same index means the same
    // ray in every run.
    std::vector<std::optional<float>> hits;
    std::vector<Vec3> ends;
    bool operator==(const Answers&) const = default;
};

// Covers 13 x 13 places at two heights with 90 rays each, 30420 in all, and 14 moves each, 4732 in
// all. The steps of 1.25 are exact in binary floating point, so the loops do reach 7.5.
Answers checkAgainstEveryCollider(Engine& engine) {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Half of these are not of unit length, so a reach counted in multiples of the direction would
    // show.
    const Vec3 directions[] = {{1, 0, 0},  {-1, 0, 0}, {0, 0, 1},     {0, 0, -1}, {1, 0, 1},
                               {-1, 0, 2}, {2, 0, -1}, {1, -0.3f, 1}, {0, -1, 0}, {-1, 0.2f, -1}};
    const LayerMask masks[] = {layerBit(Walls), layerBit(Props), layerBit(Walls) | layerBit(Props)};
    Answers answers;
    for (float x = -7.5f; x <= 7.5f; x += 1.25f)
        for (float z = -7.5f; z <= 7.5f; z += 1.25f)
            for (const float y : {0.5f, 1.5f}) {
                const Vec3 origin{x, y, z};
                for (const Vec3 direction : directions) {
                    for (const float reach : {2.0f, 20.0f, Infinity})
                        for (const LayerMask mask : masks) {
                            const auto hit = engine.raycast(origin, direction, reach, mask);
                            // Compared without tolerance: the broadphase may only choose which
                            // colliders are tested, not alter the arithmetic of a hit.
                            EXPECT_EQ(hit, rayThroughEveryCollider(engine, origin, direction, reach, mask))
                                << "ray from " << x << ", " << y << ", " << z << " reach " << reach << " mask " << mask;
                            answers.hits.push_back(hit);
                        }
                    if (direction.y != 0) continue;
                    for (const float length : {0.5f, 4.0f}) {
                        const Vec3 to = origin + direction.normalized() * length;
                        const Vec3 end = engine.slideAgainstWalls(origin, to, Radius, layerBit(Walls));
                        const Vec3 expected = slideThroughEveryCollider(engine, origin, to, Radius, layerBit(Walls));
                        EXPECT_TRUE(end == expected) << "move from " << x << ", " << y << ", " << z << " by " << length;
                        answers.ends.push_back(end);
                    }
                }
            }
    return answers;
}

struct Change {
    const char* name;
    std::function<void(Hall&)> apply;
};

// googletest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class HallChange : public ::testing::TestWithParam<Change> {};

// The first check comes after a frame, so the engine has already answered queries before the
// change. The second follows the change with no frame forced between, so the query itself has to
// notice it; the last shows that a frame alters nothing more.
TEST_P(HallChange, RaysAndWallsAgreeWithATestOfEveryColliderBeforeAndAfterTheNextFrame) {
    Hall hall = makeHall();
    hall.engine->step();
    const Answers before = checkAgainstEveryCollider(*hall.engine);
    GetParam().apply(hall);
    const Answers changed = checkAgainstEveryCollider(*hall.engine);
    EXPECT_NE(changed, before) << "the change moves no answer: the case tests nothing";
    hall.engine->step();
    EXPECT_EQ(checkAgainstEveryCollider(*hall.engine), changed);
}

// Each name becomes part of a test name, so it has to be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, HallChange,
    ::testing::Values(Change{"a_pillar_moved",
                             [](Hall& h) {
                                 h.pillars[12]->setPosition({0.7f, 1.5f, 0.4f});
                             }},
                      Change{"a_pillar_moved_far_and_back_near",
                             [](Hall& h) {
                                 // The pillar ends 0.8 m from its start at (-3, -3), after a pose
                                 // far outside the hall: bounds kept from either earlier pose
                                 // would give wrong answers.
                                 h.pillars[6]->setPosition({40, 1.5f, 40});
                                 h.engine->raycast({0, 1, 0}, {1, 0, 0}, 5, ~0u);  // the far pose is read in between
                                 h.pillars[6]->setPosition({-2.2f, 1.5f, -3.1f});
                             }},
                      Change{"the_cart_moved_carrying_its_crate",
                             [](Hall& h) {
                                 h.cart->setPosition({-4.5f, 0, 4.4f});
                             }},
                      Change{"the_cart_scaled_moving_its_crate",
                             [](Hall& h) {
                                 // Scaling the parent doubles the crate's local offset, raising
                                 // its centre from 1 to 2. Its shape keeps its size, so it then
                                 // spans 1 to 3 and level rays at 0.5 pass below.
                                 h.cart->setLocalScale({2, 2, 2});
                             }},
                      Change{"a_pillar_disabled_through_its_reference",
                             [](Hall& h) { ObjectRef(*h.pillars[12]).collider().setEnabled(false); }},
                      Change{"a_pillar_disabled_by_writing_its_component",
                             [](Hall& h) { h.pillars[0]->component<Collider>()->enabled = false; }},
                      Change{"the_disabled_pillar_enabled",
                             [](Hall& h) { h.disabled->component<Collider>()->enabled = true; }},
                      Change{"a_pillar_grown_by_writing_its_shape",
                             [](Hall& h) {
                                 // The object does not move; only its half width grows from 0.5 to
                                 // 1.25, so watching for a change of pose is not enough.
                                 h.pillars[12]->component<Collider>()->shape = Shape::box({2.5f, 3, 2.5f});
                             }},
                      Change{"a_pillar_hidden", [](Hall& h) { h.pillars[12]->setActive(false); }},
                      Change{"the_hidden_pillar_shown", [](Hall& h) { h.hidden->setActive(true); }},
                      Change{"the_crate_hidden_with_its_cart", [](Hall& h) { h.cart->setActive(false); }},
                      Change{"a_pillar_moved_to_another_layer", [](Hall& h) { h.pillars[12]->setLayer(Props); }},
                      Change{"a_pillar_destroyed",
                             [](Hall& h) {
                                 h.engine->destroy(*h.pillars[12]);
                                 // This frame runs before the answers are read, so the case does
                                 // not cover queries between destroy and the next frame. The
                                 // pointer in pillars[12] must not be used afterwards.
                                 h.engine->step();
                             }},
                      Change{"a_pillar_copied",
                             [](Hall& h) {
                                 h.engine->copy(ObjectRef(*h.pillars[12]), {1.5f, 1.5f, -1.5f}, Quat{});
                             }},
                      Change{"every_pillar_moved",
                             [](Hall& h) {
                                 // All 25 change before a single query, so the next answer has to
                                 // take them all in.
                                 for (SceneObject* pillar : h.pillars)
                                     pillar->setPosition(pillar->position() + Vec3{0.9f, 0, 0.4f});
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velquora
