/*
 * Builds walk-in route volumes, and from them checkpoints and guide markers. Both sequences show
 * their first object and hide the rest, but only the markers are linked to each other here.
 */
#include "content/levels/Route.h"

#include "cabin/NextParticle.h"

#include <string>

namespace velquora {

namespace {
constexpr float CheckPointSize = 2.0f;  // metres across and along
constexpr float MarkerSize = 1.0f;
}  // namespace

SceneObject& addRouteVolume(SceneObject& object, const std::string& tag, Vec3 at, float width, float depth) {
    object.setTag(tag);
    object.setPosition(at);
    // The box is centred half its height up: 3 high with its centre at 1.5, it spans from the
    // floor to 3.
    object.add(TriggerVolume{.shape = Shape::box({width, RouteVolumeHeight, depth}, {0, RouteVolumeHeight / 2, 0}),
                             .enabled = true});
    return object;
}

void addCheckPoints(const Author& tasks, const std::vector<Vec3>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string name = "CheckPoint" + std::to_string(i);
        addRouteVolume(model(i == 0 ? tasks.shown(name) : tasks.hidden(name), "checkpoint"), "CheckPoint", points[i],
                       CheckPointSize, CheckPointSize);
    }
}

void addGuideMarkers(const Author& markers, const std::vector<Vec3>& points, SceneObject* after) {
    std::vector<NextParticle*> built;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string name = "NextParticle" + std::to_string(i);
        SceneObject& marker = model(i == 0 ? markers.shown(name) : markers.hidden(name), "routeMarker");
        addRouteVolume(marker, "Untagged", points[i], MarkerSize, MarkerSize);
        NextParticle& script = marker.addScript<NextParticle>();
        // A marker can be linked only once its successor exists, so each pass sets the previous
        // marker's next. Three points give 0 to 1, then 1 to 2.
        if (!built.empty()) built.back()->next = marker;
        built.push_back(&script);
    }
    // With no points there is no marker to lead to `after`, so it is ignored; with a null `after`
    // the last marker's next stays as constructed.
    if (!built.empty() && after) built.back()->next = *after;
}

}  // namespace velquora
