// The occlusion map from inside a closed corridor (floor, ceiling, walls, an end wall with a
// doorway) and from outside it: what lies wholly behind its surfaces is hidden, what shows past an
// edge, through the doorway or in front of a surface is not.

#include "app/render/OcclusionMap.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <optional>

namespace velquora {
namespace {

// A unit cube stretched from `low` to `high`.
glm::mat4 boxPlace(glm::vec3 low, glm::vec3 high) {
    return glm::scale(glm::translate(glm::mat4(1), (low + high) * 0.5f), high - low);
}

// The camera's view (left-handed, looking down +z) from `eye` toward `target`.
glm::mat4 viewFrom(glm::vec3 eye, glm::vec3 target) { return glm::lookAtLH(eye, target, {0, 1, 0}); }

// A corridor x −2..2, y 0..3, z 0..30: walls as boxes, the floor seen from above and the ceiling
// from below as panels, an end wall at z 30 with a doorway x −0.5..0.5 up to y 2.
OcclusionMap corridor(glm::vec3 eye, glm::vec3 target, int width = 1280, int height = 720,
                      std::optional<glm::vec3> extraLow = std::nullopt, glm::vec3 extraHigh = {}) {
    OcclusionMap map;
    map.begin(viewFrom(eye, target),
              glm::perspectiveLH_NO(glm::radians(60.0f), float(width) / float(height), 0.05f, 500.0f), width, height);
    map.addBox(boxPlace({-2.2f, 0, 0}, {-2, 3, 30}));
    map.addBox(boxPlace({2, 0, 0}, {2.2f, 3, 30}));
    map.addBox(boxPlace({-2.2f, 0, -0.2f}, {2.2f, 3, 0}));
    map.addBox(boxPlace({-2, 0, 30}, {-0.5f, 3, 30.2f}));
    map.addBox(boxPlace({0.5f, 0, 30}, {2, 3, 30.2f}));
    map.addBox(boxPlace({-0.5f, 2, 30}, {0.5f, 3, 30.2f}));
    map.addPanel({-2, 0, 0}, {0, 0, 30}, {4, 0, 0});  // floor, from above
    map.addPanel({-2, 3, 0}, {4, 0, 0}, {0, 0, 30});  // ceiling, from below
    if (extraLow) map.addBox(boxPlace(*extraLow, extraHigh));
    map.finish();
    return map;
}

struct BoxCase {
    const char* what;
    glm::vec3 low, high;
    bool hidden;
};

TEST(OcclusionMap, FromInsideHidesWhatLiesWhollyBehindTheSurfacesAndNothingElse) {
    const glm::vec3 eye{0, 1.6f, 1}, target{0, 1.4f, 20};
    const BoxCase cases[] = {
        {"a hull panel behind the right wall", {2.7f, 1.6f, 12}, {2.8f, 1.9f, 17}, true},
        {"the ground under the floor", {-50, -2.7f, -20}, {50, -2.6f, 28}, true},
        {"the ground beyond, seen through the doorway", {-50, -2.7f, 28}, {50, -2.6f, 80}, false},
        {"the sky over the ceiling", {-100, 50, -100}, {100, 60, 100}, true},
        {"a hangar far beside and behind the corridor", {-80, -2.6f, -30}, {-5, 12, 40}, true},
        {"a seat inside the corridor", {1, 0, 10}, {2, 1, 10.5f}, false},
        {"a hall seen through the doorway", {-1, 0, 35}, {1, 2, 40}, false},
        {"a crate behind the end wall beside the doorway", {-1.9f, 0.5f, 31}, {-1.4f, 1.5f, 32}, true},
        {"a crate behind the end wall, its edge showing in the doorway", {-0.9f, 0.5f, 31}, {-0.3f, 1.5f, 32}, false},
        {"a box reaching behind the eye inside the corridor", {-1, 0, -5}, {1, 1.5f, 4}, false},
        {"a box wholly behind the eye", {-1, 0, -10}, {1, 1, -5}, true},
    };
    const OcclusionMap map = corridor(eye, target);
    for (const BoxCase& box : cases) EXPECT_EQ(map.hides(box.low, box.high, glm::mat4(1)), box.hidden) << box.what;
    // Spheres: one wholly behind the right wall, one straddling it.
    EXPECT_TRUE(map.hides(glm::vec3{4, 1.5f, 15}, 1.0f));
    EXPECT_FALSE(map.hides(glm::vec3{2.1f, 1.5f, 15}, 0.5f));
}

TEST(OcclusionMap, OneSidedSurfacesHideNothingSeenFromBehindAndAPlacedBoxMoves) {
    // From above the corridor, the ceiling's back is toward the eye: its inside is not hidden.
    const glm::vec3 above{0, 20, 15}, down{0, 0, 15.01f};
    const OcclusionMap fromAbove = corridor(above, down, 720, 1280);
    EXPECT_FALSE(fromAbove.hides({-1, 0, 10}, {1, 1, 12}, glm::mat4(1)));
    // Nothing hides anything in an empty map.
    OcclusionMap empty;
    empty.begin(viewFrom({0, 1, 0}, {0, 1, 10}), glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.05f, 500.0f), 100,
                100);
    empty.finish();
    EXPECT_FALSE(empty.hides({-1, 0, 10}, {1, 1, 12}, glm::mat4(1)));
    // A box's place moves it: the panel behind the right wall, moved into the corridor, shows.
    const OcclusionMap inside = corridor({0, 1.6f, 1}, {0, 1.4f, 20});
    EXPECT_FALSE(inside.hides({2.7f, 1.6f, 12}, {2.8f, 1.9f, 17}, glm::translate(glm::mat4(1), {-2, 0, 0})));
    // A solid block across the corridor hides a crate behind it.
    const OcclusionMap blocked = corridor({0, 1.6f, 1}, {0, 1.4f, 20}, 1280, 720, glm::vec3{-2, 0, 8}, {2, 3, 9});
    EXPECT_TRUE(blocked.hides({-0.5f, 0, 12}, {0.5f, 1, 13}, glm::mat4(1)));
}

}  // namespace
}  // namespace velquora
