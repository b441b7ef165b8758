#include "cabin/OrderChips.h"
#include "content/levels/LevelContent.h"

namespace velquora {

SceneObject& addOrderPoint(const LevelContent& level, SceneObject& parent, const char* dish, Vec3 at, bool shown) {
    const Author author = level.build.under(parent);
    SceneObject& point = model(shown ? author.shown(dish) : author.hidden(dish), "orderPoint");
    point.setPosition(at);
    // As wide as the aisle and a seat row deep: the avatar walks into it on the way down.
    point.add(TriggerVolume{.shape = Shape::box({1, 2.5f, 1}, {0, 1.25f, 0}), .enabled = true});
    OrderChips& order = point.addScript<OrderChips>();
    order.GM = level.build.self;
    order.SM = level.gm.SM;
    return point;
}

SceneObject& addSeatedOrder(const LevelContent& level, SceneObject& parent, const Author& passengers, const char* dish,
                            int row, SeatSide side, bool shown) {
    seatedPassenger(passengers, row, side);
    return addOrderPoint(level, parent, dish, layout::aisle(row), shown);
}

}  // namespace velquora
