/*
 * Grows the click targets of a laid-out frame that fall short of a minimum side, then fits the
 * rectangles drawn for them to the new boxes. Growth is measured against a copy of the boxes taken
 * beforehand, so the order of the list does not affect it. The room on each side starts as the
 * distance to the frame's edge and shrinks with neighbours that press something. Width and height
 * are then settled separately. The draw list must be complete by then, since its commands are
 * edited in place.
 */
#include "app/render/HudTargetSize.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace velquora {

namespace {

bool presses(const ClickTarget& target) {
    const ObjectRef* button = std::get_if<ObjectRef>(&target.target);
    return !button || button->get();  // a card's area presses nothing
}

// Comparing the alternatives first keeps the `std::get` calls below from throwing. Two areas of
// one button count as the same target and do not limit each other's growth.
bool sameTarget(const ClickTarget& a, const ClickTarget& b) {
    if (a.target.index() != b.target.index()) return false;
    if (const ObjectRef* button = std::get_if<ObjectRef>(&a.target))
        return button->get() == std::get<ObjectRef>(b.target).get();
    return std::get<OverlayControl>(a.target) == std::get<OverlayControl>(b.target);
}

// How far an interval [low, high) of `length` may grow at each end to reach `wanted`, with
// `roomLow` and `roomHigh` free beside it: evenly, the rest on the side with room left.
void grow(float length, float wanted, float roomLow, float roomHigh, float& low, float& high) {
    const float need = std::max(0.0f, wanted - length);
    low = std::min(need / 2, roomLow);
    high = std::min(need - low, roomHigh);
    // The second pass hands back what the high side could not take. With 20 needed, 30 free below
    // and 4 above, `low` is first 10, `high` gets 4, and `low` then rises to 16.
    low = std::min(need - high, roomLow);
}

bool overlapping(float aLow, float aHigh, float bLow, float bHigh) { return aLow < bHigh && bLow < aHigh; }

}  // namespace

void enlargeSmallTargets(HudFrame& frame, float minimum) {
    if (minimum <= 0) return;
    std::vector<ClickTarget>& targets = frame.targets.clicks;
    const std::vector<ClickTarget> before = targets;
    const auto width = static_cast<float>(frame.width), height = static_cast<float>(frame.height);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const ScreenBox box = before[i].box;
        if (!presses(before[i]) || (box.width >= minimum && box.height >= minimum)) continue;
        float left = box.x, right = width - (box.x + box.width);
        float up = box.y, down = height - (box.y + box.height);
        for (std::size_t j = 0; j < before.size(); ++j) {
            if (j == i || !presses(before[j]) || sameTarget(before[i], before[j])) continue;
            const ScreenBox& other = before[j].box;
            // Neighbours in the same row or column limit the growth towards them.
            const float grownTop = box.y - minimum, grownBottom = box.y + box.height + minimum;
            const float grownLeft = box.x - minimum, grownRight = box.x + box.width + minimum;
            // The band reaches a full `minimum` beyond the box, so a diagonal neighbour that
            // growth could run into counts too. A gap of 10 leaves 5 to each side.
            if (overlapping(box.y, box.y + box.height, other.y, other.y + other.height) ||
                overlapping(grownTop, grownBottom, other.y, other.y + other.height)) {
                if (other.x >= box.x + box.width) right = std::min(right, (other.x - box.x - box.width) / 2);
                if (other.x + other.width <= box.x) left = std::min(left, (box.x - other.x - other.width) / 2);
            }
            if (overlapping(box.x, box.x + box.width, other.x, other.x + other.width) ||
                overlapping(grownLeft, grownRight, other.x, other.x + other.width)) {
                if (other.y >= box.y + box.height) down = std::min(down, (other.y - box.y - box.height) / 2);
                if (other.y + other.height <= box.y) up = std::min(up, (box.y - other.y - other.height) / 2);
            }
        }
        float growLeft = 0, growRight = 0, growUp = 0, growDown = 0;
        // A box partly off the screen has negative room there; the clamp keeps it from shrinking.
        grow(box.width, minimum, std::max(0.0f, left), std::max(0.0f, right), growLeft, growRight);
        grow(box.height, minimum, std::max(0.0f, up), std::max(0.0f, down), growUp, growDown);
        const ScreenBox grown{box.x - growLeft, box.y - growUp, box.width + growLeft + growRight,
                              box.height + growUp + growDown};
        targets[i].box = grown;
        // The button's own shapes, drawn at its box (its shadow a little below), grow with it.
        const ObjectRef* button = std::get_if<ObjectRef>(&before[i].target);
        for (HudCommand& command : frame.commands) {
            if (command.kind != HudCommand::Kind::Rect) continue;
            // An overlay control has no widget, so its shapes are sought among the commands
            // without one.
            if (button ? command.widget.get() != button->get() : command.widget.get() != nullptr) continue;
            const bool atBox = std::abs(command.box.x - box.x) < 0.5f && std::abs(command.box.width - box.width) < 0.5f &&
                               std::abs(command.box.height - box.height) < 0.5f &&
                               std::abs(command.box.y - box.y) <= box.height * 0.2f;
            if (!atBox) continue;
            // Moving y by `growUp` instead of setting it keeps a shadow's offset below its button.
            command.box = {grown.x, command.box.y - growUp, grown.width, grown.height};
        }
    }
}

}  // namespace velquora
