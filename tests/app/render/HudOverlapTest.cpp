// Nothing over anything: on every screen, in every state the screen states reach, in landscape,
// portrait and a phone's two orientations, with the banners the game asked for shown, no two
// drawn widgets intersect unless the later one is a card that covers the other whole and takes
// its presses; every text fits the widget it is drawn in; nothing lies in a banner's strip; and
// a container with nothing in it is not drawn.

#include "ScreenStates.h"
#include "ShippedFont.h"
#include "app/render/HudLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace velquora {
namespace {

using testing::shippedFont;

// Pixels two extents may share before they count as overlapping (anti-aliased edges).
constexpr float Touch = 1.5f;

ScreenBox unite(const ScreenBox& a, const ScreenBox& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool intersect(const ScreenBox& a, const ScreenBox& b) {
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > Touch &&
           std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > Touch;
}

bool encloses(const ScreenBox& outer, const ScreenBox& inner) {
    return inner.x >= outer.x - Touch && inner.y >= outer.y - Touch &&
           inner.x + inner.width <= outer.x + outer.width + Touch &&
           inner.y + inner.height <= outer.y + outer.height + Touch;
}

std::string text(const ScreenBox& box) {
    std::ostringstream out;
    out << '[' << box.x << ", " << box.y << ' ' << box.width << 'x' << box.height << ']';
    return out.str();
}

// Where the ink of a text command lies: its measured width, aligned in its line's box.
ScreenBox inkOf(const HudCommand& command) {
    const float width = shippedFont().width(command.icon ? HudFace::Icon : HudFace::Text, command.text, command.size);
    float x = command.box.x;
    if (command.align == HudAlign::Center) x += (command.box.width - width) / 2;
    if (command.align == HudAlign::Right) x += command.box.width - width;
    return {x, command.box.y, width, command.box.height};
}

// One widget as drawn: where its shapes and ink lie, and when it was drawn.
struct Drawn {
    SceneObject* object = nullptr;
    ScreenBox extent{};
    std::size_t first = 0, last = 0;
    bool hasText = false;      // a text or icon of its own
    bool wholeScreen = false;  // a backdrop or a fade over the whole screen
};

bool isAncestor(const SceneObject* ancestor, const SceneObject* object) {
    for (const SceneObject* at = object->parent(); at; at = at->parent())
        if (at == ancestor) return true;
    return false;
}

// Whether a press at the widget's centre reaches it, if it takes presses at all.
bool takesPresses(const HudFrame& frame, const Drawn& widget) {
    bool pressable = false;
    for (const ClickTarget& target : frame.targets.clicks)
        if (const ObjectRef* button = std::get_if<ObjectRef>(&target.target); button && button->get() == widget.object)
            pressable = true;
    if (!pressable) return false;
    const ClickTarget* top = frame.targetAt(widget.extent.center());
    const ObjectRef* button = top ? std::get_if<ObjectRef>(&top->target) : nullptr;
    return button && button->get() == widget.object;
}

// The faults of one laid-out frame, each a line.
std::vector<std::string> faultsOf(const HudFrame& frame, const ScreenBox& area) {
    std::vector<std::string> faults;
    const auto w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    std::map<const SceneObject*, Drawn> byObject;
    std::vector<const SceneObject*> order;
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        const HudCommand& command = frame.commands[i];
        SceneObject* object = command.widget.get();
        if (!object) continue;
        const bool whole = command.kind == HudCommand::Kind::Rect && command.box.x <= 0 && command.box.y <= 0 &&
                           command.box.width >= w && command.box.height >= h;
        ScreenBox box = command.kind == HudCommand::Kind::Text ? inkOf(command) : command.box;
        if (command.kind == HudCommand::Kind::Triangle) {
            const Vec2* p = command.points;
            const float x0 = std::min({p[0].x, p[1].x, p[2].x}), y0 = std::min({p[0].y, p[1].y, p[2].y});
            box = {x0, y0, std::max({p[0].x, p[1].x, p[2].x}) - x0, std::max({p[0].y, p[1].y, p[2].y}) - y0};
        }
        // A text fits its line's box, and the line lies inside what the widget drew around it.
        if (command.kind == HudCommand::Kind::Text && !command.icon && box.width > command.box.width + Touch)
            faults.push_back('"' + command.text + "\" is wider than its place on " + object->path());
        const auto [at, fresh] = byObject.try_emplace(object, Drawn{object, box, i, i});
        Drawn& drawn = at->second;
        if (fresh) order.push_back(object);
        if (!whole && !fresh) drawn.extent = unite(drawn.extent, box);
        drawn.wholeScreen = drawn.wholeScreen || whole;
        drawn.last = i;
        if (command.kind == HudCommand::Kind::Text) drawn.hasText = true;
        // Nothing lies in a banner's strip but a backdrop behind it.
        if (!whole && (box.y < area.y - Touch || box.y + box.height > area.y + area.height + Touch))
            faults.push_back(object->path() + " " + text(box) + " lies in a banner's strip");
    }
    // A text lies within the shapes its own widget drew (a caption inside its button).
    for (const HudCommand& command : frame.commands) {
        SceneObject* object = command.widget.get();
        if (!object || command.kind != HudCommand::Kind::Text || !object->component<Button>()) continue;
        std::optional<ScreenBox> face;
        for (const HudCommand& shape : frame.commands)
            if (shape.kind == HudCommand::Kind::Rect && shape.widget.get() == object && shape.line == 0)
                face = face ? unite(*face, shape.box) : shape.box;
        if (face && !encloses(*face, inkOf(command)))
            faults.push_back('"' + command.text + "\" spills out of its button " + object->path());
    }

    std::vector<const Drawn*> widgets;
    for (const SceneObject* object : order) widgets.push_back(&byObject[object]);
    for (const Drawn* widget : widgets) {
        // A container drawn with nothing in it: shapes alone, no text, nothing drawn on it.
        const bool container = !widget->hasText && !widget->wholeScreen && widget->object->component<Presentation>() &&
                               !widget->object->component<Button>() && !widget->object->component<VirtualJoystick>() &&
                               !widget->object->component<Minimap>() && !widget->object->children().empty();
        if (container && std::none_of(widgets.begin(), widgets.end(),
                                      [&](const Drawn* other) { return isAncestor(widget->object, other->object); }))
            faults.push_back(widget->object->path() + " " + text(widget->extent) + " is drawn empty");
    }
    for (std::size_t a = 0; a < widgets.size(); ++a)
        for (std::size_t b = a + 1; b < widgets.size(); ++b) {
            const Drawn& under = *widgets[a];
            const Drawn& over = *widgets[b];
            // A backdrop lies under what is drawn after it; a dimming drawn later holds the
            // presses of everything under it.
            if (over.wholeScreen && !isAncestor(over.object, under.object) && takesPresses(frame, under))
                faults.push_back(under.object->path() + " takes presses under " + over.object->path());
            if (under.wholeScreen || over.wholeScreen) continue;
            if (isAncestor(under.object, over.object) || isAncestor(over.object, under.object)) continue;
            if (!intersect(under.extent, over.extent)) continue;
            // The later, or a card it lies on, drawn over the earlier whole and taking its presses.
            const Drawn& later = under.first > over.first ? under : over;
            const Drawn& earlier = &later == &under ? over : under;
            bool covered = false;
            for (const SceneObject* card = later.object; card && !covered; card = card->parent())
                if (const auto found = byObject.find(card); found != byObject.end())
                    covered = found->second.first > earlier.first && encloses(found->second.extent, earlier.extent);
            if (covered && !takesPresses(frame, earlier)) continue;
            faults.push_back(under.object->path() + " " + text(under.extent) + " and " + over.object->path() + " " +
                             text(over.extent) + " overlap");
        }
    return faults;
}

TEST(HudOverlap, NoWidgetOverAnotherAndEveryTextInItsPlaceOnEveryScreenInEverySize) {
    std::map<std::string, int> faultCount;
    std::string report;
    for (const ScreenState& state : screenStates()) {
        ServiceOverlay services;
        const std::unique_ptr<Engine> engine = reachState(state, &services);
        for (const ScreenSize size : Sizes) {
            HudLayout hud(shippedFont());
            const HudFrame frame = hud.layout(*engine, size.width, size.height, &services);
            const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
            const float scale = std::min(w / (h > w ? 720.0f : 1280.0f), h / (h > w ? 1560.0f : 720.0f));
            const float top = services.topBannerHeight() * scale, bottom = services.nativeBannerHeight() * scale;
            const std::string where = std::string(state.name) + " at " + std::to_string(size.width) + "x" +
                                      std::to_string(size.height) + (services.topBanner() ? " (top banner)" : "") +
                                      (services.nativeBanner() ? " (native banner)" : "");
            for (const std::string& fault : faultsOf(frame, {0, top, w, h - top - bottom})) {
                report += where + ": " + fault + "\n";
                ++faultCount[state.name];
            }
        }
    }
    EXPECT_TRUE(faultCount.empty()) << report;
}

}  // namespace
}  // namespace velquora
