// The HUD's widgets, each drawn at its place (see HudWalk.h).

#include "app/render/HudWalk.h"

#include <algorithm>
#include <cmath>

namespace velquora {

using namespace hudwalk;

// A lock sprite wins over whatever icon the presentation names, and needs no presentation at all.
// The "sound" icon is the one name that depends on state: it becomes "sound-on" or "sound-off" by
// what audibleAbove counts for this object. An empty string means no icon, and buttonFace lays the
// button out by that.
std::string HudLayout::Walk::iconOf(SceneObject& object, const Presentation* look) const {
    if (const Image* image = object.component<Image>(); image && image->sprite == "lock") return "lock";
    if (!look) return {};
    if (look->icon == "sound") return audibleAbove(&object) > 0 ? "sound-on" : "sound-off";
    return look->icon;
}

// Draws from back to front: the gold ring, the shadow, the face, then the caption and icon on top.
// The ring is a larger filled shape, so it shows as a ring only because the face is drawn over its
// middle afterwards. The object must have a Button, which is dereferenced without a check.
void HudLayout::Walk::button(SceneObject& object, const ScreenBox& box, const Context& context,
                             const Presentation* look) {
    const Button& widget = *object.component<Button>();
    const ObjectRef ref(object);
    const bool usable = widget.enabled && widget.interactable;
    const Image* image = object.component<Image>();
    const std::string iconName = iconOf(object, look);
    // A star of a rating: lit or dark by its image's alpha, no button face.
    if (image && image->sprite == "star") {
        // The image's alpha acts here as a switch between two icons at 0.5, not as a degree of
        // fading; the fading comes from the context alone.
        const bool lit = image->color.a >= 0.5f;
        icon(box, lit ? "star" : "star-empty", box.height * 0.9f,
             faded(lit ? HudColors::Star : HudColors::Ink, context.alpha), ref);
    } else {
        const bool locked = iconName == "lock";
        // A lock decides the colour before usability does. It changes only the looks: whether the
        // button takes clicks still hangs on `usable` below.
        const Color face = locked   ? Color{0.30f, 0.34f, 0.42f, 1}
                           : usable ? HudColors::Button
                                    : HudColors::ButtonDisabled;
        const float radius = std::min(box.height / 2, px(18));
        // A button whose animator runs, other than a sliding panel's tab (the level select's
        // next level), is ringed in gold.
        if (const Animator* animator = object.component<Animator>();
            animator && animator->enabled && !slideTarget(*animator))
            rect(inset(box, -px(6)), faded(HudColors::Star, context.alpha), radius + px(6));
        rect({box.x, box.y + px(4), box.width, box.height}, faded({0, 0, 0, 0.28f}, context.alpha), radius);
        rect(box, faded(face, context.alpha), radius, ref);
        buttonFace(object, box, context, look, iconName);
    }
    // A disabled button is still drawn, in its own colour, but gets no click target; neither does
    // one in a hidden context.
    if (usable && context.visible) frame.targets.clicks.push_back({box, ref});
}

// Picks one of five layouts, each returning before the next: a dish picture over its name, an icon
// alone, words alone, a number over a lock, and last an icon beside words. The order matters,
// since the last two count on both the icon and the caption being there.
void HudLayout::Walk::buttonFace(SceneObject& object, const ScreenBox& box, const Context& context,
                                 const Presentation* look, const std::string& iconName) {
    const ObjectRef ref(object);
    // The presentation's caption comes first; the object's own text is used only when that one is
    // missing or empty.
    std::string caption = look ? withTexts(look->caption, object.scene()) : std::string();
    if (caption.empty())
        if (const Text* text = object.component<Text>()) caption = text->content;
    const Color ink = faded(HudColors::Ink, context.alpha);
    if (iconName.starts_with("dish-")) {
        // The picture above the name; the name keeps a legible size and the picture the rest.
        const float nameSize = std::max(LegibleText, std::min(px(24), box.height * 0.24f));
        // The name's line takes 1.3 times its size and the picture gets the rest, as a square no
        // wider than the box. With a name of 24 in a box 200 high and 180 wide, the side is 200 -
        // 31.2 = 168.8. The lower limit of 0 keeps a very flat box from giving a negative side.
        const float side = std::max(0.0f, std::min(box.width, box.height - nameSize * 1.3f));
        // Five is the length of "dish-", so only the dish's own name is passed. The view points
        // into iconName, which the caller keeps alive during the call.
        dishPicture({box.center().x - side / 2, box.y, side, side}, std::string_view(iconName).substr(5));
        paragraph({box.x + px(2), box.y + side, box.width - px(4), box.height - side}, caption, nameSize, ink,
                  HudTextSource::Caption, ref);
        return;
    }
    // A number on a tile is set large; a word with an icon a little smaller than alone.
    // Portrait screens are narrow for their height: their words are set a little larger.
    const float wanted = (caption.size() <= 2 ? px(52) : iconName.empty() ? px(30) : px(26)) * (portrait ? 1.25f : 1);
    const float size = std::min(wanted, box.height * 0.46f);
    const float iconSize = std::min(box.height * 0.58f, px(40));
    if (!iconName.empty() && caption.empty()) {
        icon(box, iconName, iconSize, ink, ref);
        return;
    }
    if (iconName.empty()) {
        paragraph(inset(box, px(6)), caption, size, ink, HudTextSource::Caption, ref);
        return;
    }
    if (iconName == "lock") {
        // A locked tile: its number above the lock.
        paragraph({box.x, box.y + box.height * 0.06f, box.width, box.height * 0.42f}, caption, size, ink,
                  HudTextSource::Caption, ref);
        icon({box.x, box.y + box.height * 0.48f, box.width, box.height * 0.46f}, iconName, iconSize * 0.8f, ink, ref);
        return;
    }
    const float gap = iconSize * 0.15f;
    // The text is as wide as measured plus 1, but no wider than the room beside the icon. The
    // icon, gap and text are then centred as one group: in a box 200 wide at x = 0, with an icon
    // of 40, a gap of 6 and a text of 80, left is (200 - 126) / 2 = 37 and the text starts at 83.
    const float textWidth =
        std::min(hud.font_.width(HudFace::Text, caption, size) + 1, box.width - iconSize - gap - px(16));
    const float left = box.x + (box.width - (iconSize + gap + textWidth)) / 2;
    icon({left, box.y, iconSize, box.height}, iconName, iconSize, ink, ref);
    // In a very narrow box the width above can fall below zero, so the paragraph is given at least
    // px(10).
    paragraph({left + iconSize + gap, box.y, std::max(textWidth, px(10)), box.height}, caption, size, ink,
              HudTextSource::Caption, ref, HudAlign::Left);
}

// The first case that fits decides what is drawn: a cover over the whole frame, a loading bar, a
// caption in place of the picture, or else a plain rounded rectangle in the image's colour.
void HudLayout::Walk::image(SceneObject& object, const ScreenBox& box, const Context& context,
                            const Presentation* look) {
    const Image& widget = *object.component<Image>();
    if (!widget.enabled) return;
    const ObjectRef ref(object);
    const auto w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    // An image with a canvas group and no shown child ignores its box and fills the frame, with
    // square corners so that the frame's corners are covered too.
    if (object.component<CanvasGroup>() && !hasShownChild(object)) {
        rect({0, 0, w, h}, faded(widget.color, context.alpha), 0, ref);
        return;
    }
    if (widget.sprite == "loadingBar") {
        const float radius = box.height / 2;
        rect(box, faded({1, 1, 1, 0.25f}, context.alpha), radius, ref);
        const float fill = std::clamp(widget.fillAmount, 0.0f, 1.0f);
        // The filled part is never narrower than the bar is high, so its rounded ends stay whole:
        // a bar of 200 by 20 at 0.05 would be 10 wide and is drawn 20 wide. At 0 nothing is drawn,
        // or an empty bar would show a dot.
        if (fill > 0)
            rect({box.x, box.y, std::max(box.height, box.width * fill), box.height},
                 faded(HudColors::Accent, context.alpha), radius, ref);
        return;
    }
    if (look && !look->caption.empty()) {
        legibleParagraph(box, look->caption, px(40), context, HudTextSource::Caption, ref);
        return;
    }
    rect(box, faded(widget.color, context.alpha * widget.color.a), px(8), ref);
}

// A panel: a card with its title and message, a bubble, or a screen's backdrop and title.
float HudLayout::Walk::panel(SceneObject& object, const ScreenBox& box, Context& context, const Presentation& look) {
    // Returns how much height the title and message take at the top of a card, and 0 for the other
    // styles. The context is the caller's own: changes to `backed` and `ink` here outlast the
    // call, so they must be made only for styles that draw a backing.
    const ObjectRef ref(object);
    const std::string caption = withTexts(look.caption, object.scene());
    // The first line break parts title from message: "Paused\nTap to go on" gives "Paused" and
    // "Tap to go on". Without a break the whole caption is the title; further breaks stay in the
    // message.
    const std::size_t split = caption.find('\n');
    const std::string title = caption.substr(0, split);
    const std::string message = split == std::string::npos ? std::string() : caption.substr(split + 1);
    if (look.style == Presentation::Style::Title) {
        // The ink is changed on a copy, which hides the string of the same name, so that the
        // caller's context keeps its own ink. This style draws no backing and returns before
        // `backed` is set.
        Context title = context;
        title.ink = HudColors::Ink;
        legibleParagraph(box, caption, px(48), title, HudTextSource::Caption, ref);
        return 0;
    }
    context.backed = true;
    if (look.style == Presentation::Style::Screen) {
        const auto w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        rect({0, 0, w, h}, faded(HudColors::Backdrop, context.alpha), 0, ref);
        rect({0, h * 0.62f, w, h * 0.38f}, faded({0.12f, 0.36f, 0.56f, 1}, context.alpha), 0);
        // This band runs past the left, right and bottom of the frame, from -0.2 to 1.2 of its
        // width and down to 1.3 of its height, so its rounded lower corners stay out of sight.
        rect({-w * 0.2f, h * 0.80f, w * 1.4f, h * 0.5f}, faded({0.14f, 0.45f, 0.32f, 1}, context.alpha), h * 0.25f);
        paragraph({box.x, box.y, box.width, box.height * 0.7f}, title, px(84), faded(HudColors::Ink, context.alpha),
                  HudTextSource::Caption, ref);
        paragraph({box.x, box.y + box.height * 0.7f, box.width, box.height * 0.3f}, message, px(30),
                  faded(HudColors::Accent, context.alpha), HudTextSource::Caption, ref);
        return 0;
    }
    if (look.style == Presentation::Style::Bubble) {
        rect(box, faded(HudColors::Bubble, context.alpha), px(26), ref);
        // The tail's base starts 1 above the bubble's lower edge, so the two overlap and no gap
        // shows between them.
        triangle({box.x + px(40), box.y + box.height - 1}, {box.x + px(86), box.y + box.height - 1},
                 {box.x + px(30), box.y + box.height + px(30)}, faded(HudColors::Bubble, context.alpha));
        context.ink = HudColors::DarkInk;
        return 0;
    }
    if (look.style == Presentation::Style::Question) {
        const auto w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        rect({0, 0, w, h}, faded({0, 0, 0, 0.55f}, context.alpha), 0, ref);
        // The target covers the frame and names no object, so a question claims the presses beside
        // its card as well. It goes in before the card's own target.
        if (context.visible) frame.targets.clicks.push_back({{0, 0, w, h}, ObjectRef{}});
    }
    rect({box.x, box.y + px(6), box.width, box.height}, faded({0, 0, 0, 0.3f}, context.alpha), px(26));
    rect(box, faded(HudColors::Card, context.alpha), px(26), ref);
    // A card takes the presses that miss its buttons.
    if (context.visible) frame.targets.clicks.push_back({box, ObjectRef{}});
    float used = 0;
    if (!title.empty()) {
        paragraph({box.x + px(16), box.y + px(12), box.width - px(32), px(64)}, title, px(46),
                  faded(HudColors::Accent, context.alpha), HudTextSource::Caption, ref);
        used = px(80);
    }
    if (!message.empty()) {
        paragraph({box.x + px(24), box.y + used, box.width - px(48), px(84)}, message, px(30),
                  faded(HudColors::Ink, context.alpha), HudTextSource::Caption, ref);
        used += px(90);
    }
    // With a title and a message this is px(170), with a title alone px(80), with a message alone
    // px(90).
    return used;
}

// A text widget, with its icon before it when it has one (a score, a countdown).
void HudLayout::Walk::readout(SceneObject& object, const ScreenBox& box, const Context& context, const Text& text,
                              const Presentation* look) {
    const ObjectRef ref(object);
    if (!look || look->icon.empty()) {
        legibleParagraph(box, text.content, px(34), context, HudTextSource::WidgetText, ref);
        return;
    }
    // Nearly opaque: what the 3D view shows behind a readout stays behind it.
    rect(box, faded({HudColors::Card.r, HudColors::Card.g, HudColors::Card.b, 0.9f}, context.alpha), box.height / 2, ref);
    // The icon's square and the margins are measured by the box's height. In a box of 200 by 40
    // the icon spans 4 to 44, the text starts at 44 and is 148 wide, which leaves 8 free at the
    // rounded right end.
    const float side = box.height;
    icon({box.x + side * 0.1f, box.y, side, side}, look->icon, side * 0.55f, faded(HudColors::Accent, context.alpha),
         ref);
    paragraph({box.x + side * 1.1f, box.y, box.width - side * 1.3f, box.height}, text.content, box.height * 0.55f,
              faded(context.ink, context.alpha), HudTextSource::WidgetText, ref, HudAlign::Left);
}

void HudLayout::Walk::joystick(SceneObject& object, const ScreenBox* placed, const Context& context) {
    const VirtualJoystick& stick = *object.component<VirtualJoystick>();
    const float radius = px(stick.zoneRadius);
    // Without a place of its own the stick uses its position, measured from the area's lower left
    // corner with y upwards. Screen y runs down, hence the subtraction; the knob's y below is
    // turned over for the same reason.
    const Vec2 center =
        placed ? placed->center() : Vec2{area.x + px(stick.position.x), area.y + area.height - px(stick.position.y)};
    const ScreenBox zone{center.x - radius, center.y - radius, 2 * radius, 2 * radius};
    rect(zone, faded({1, 1, 1, 0.16f}, context.alpha), radius, ObjectRef(object));
    rect(zone, faded({1, 1, 1, 0.55f}, context.alpha), radius, {}, px(3));
    // touchSize is the knob's full width, raised to at least half the zone's radius and then
    // halved. A zone of radius 100 with a touchSize of 40 gives a knob of radius 25.
    const float knob = std::max(px(stick.touchSize), radius * 0.5f) / 2;
    const Vec2 at{center.x + stick.axes.x * radius, center.y - stick.axes.y * radius};
    rect({at.x - knob, at.y - knob, 2 * knob, 2 * knob}, faded({1, 1, 1, stick.held ? 0.9f : 0.6f}, context.alpha),
         knob);
    // The target carries the same centre and radius, in pixels, as the circle drawn above, so
    // touch and picture agree. A hidden stick leaves no target.
    if (context.visible)
        frame.targets.joysticks.push_back(
            {stick.name, center, radius, px(stick.touchSize), px(stick.deadZone), stick.axes, stick.held});
}

// The map stays centred on the target and does not turn with it: world +x is right and +z is up,
// and only the arrow in the middle turns. Without a target the empty map is still drawn.
void HudLayout::Walk::minimap(SceneObject& object, const ScreenBox& box, const Context& context) {
    const ObjectRef ref(object);
    rect(inset(box, -px(4)), faded({1, 1, 1, 0.85f}, context.alpha), px(20));
    rect(box, faded({0.10f, 0.22f, 0.30f, 0.9f}, context.alpha), px(16), ref);
    SceneObject* target = object.component<Minimap>()->target.get();
    if (!target) return;
    const Vec3 from = target->position();
    const float pixelsPerMetre = box.width / MapMetresAcross;
    const Vec2 middle = box.center();
    const auto onMap = [&](Vec3 world) -> std::optional<Vec2> {
        // At 2 pixels per metre, a point 10 m further along +z lands 20 pixels above the middle.
        const Vec2 at{middle.x + (world.x - from.x) * pixelsPerMetre, middle.y - (world.z - from.z) * pixelsPerMetre};
        // Points beyond the edge are dropped, not held at the border. The margin of px(8) lets a
        // dot of radius px(9) reach only px(1) over the map's edge, inside the px(4) frame.
        if (!inset(box, px(8)).contains(at)) return std::nullopt;
        return at;
    };
    for (const Vec3 point : scene.taskPoints)
        if (const std::optional<Vec2> at = onMap(point)) {
            const float dot = px(9);
            rect({at->x - dot, at->y - dot, 2 * dot, 2 * dot}, faded(HudColors::Good, context.alpha), dot);
        }
    // The target as an arrow along its heading.
    const Vec3 forward = target->rotation() * Vec3{0, 0, 1};
    // Only the heading on the ground counts. Dividing by the flat length keeps the arrow's size
    // when the target tilts, and a target facing straight up or down gets an arrow pointing up the
    // map instead of a division by zero.
    const float length = std::hypot(forward.x, forward.z);
    const Vec2 ahead = length > 0 ? Vec2{forward.x / length, -forward.z / length} : Vec2{0, -1};
    const Vec2 side{-ahead.y, ahead.x};
    const float size = px(16);
    // With a size of 10 and a heading along +z, the tip is 10 above the middle and the two tail
    // corners are 7 below it, 7 to either side.
    triangle({middle.x + ahead.x * size, middle.y + ahead.y * size},
             {middle.x - ahead.x * size * 0.7f + side.x * size * 0.7f,
              middle.y - ahead.y * size * 0.7f + side.y * size * 0.7f},
             {middle.x - ahead.x * size * 0.7f - side.x * size * 0.7f,
              middle.y - ahead.y * size * 0.7f - side.y * size * 0.7f},
             faded(HudColors::Accent, context.alpha));
}

// Text widgets one under the other in the first one's place, at one size that fits them all,
// on a backdrop that grows from the place's anchored edge; the newest, last, in full ink.
void HudLayout::Walk::list(const std::vector<SceneObject*>& items, const Context& context) {
    // The list must hold at least one item, as the first one gives the place for all. Without an
    // authored place nothing is drawn.
    const ScreenRect* place = authoredPlace(items.front()->component<Presentation>());
    if (!place) return;
    ScreenBox area = placeOf(*place);
    // The place is worked out afresh from the layout, so the shift of a sliding panel has to be
    // added by hand.
    area.x += context.shift.x;
    area.y += context.shift.y;
    const float pad = px(18), gap = px(12);
    const float width = area.width - 2 * pad;
    std::vector<std::vector<std::string>> wrapped;
    float size = std::max(px(28), LegibleText), height = 0;
    // Each pass wraps all texts again, since a smaller size breaks lines elsewhere. The size drops
    // by a tenth, 28 to 25.2 to 22.68, until the whole fits; the lower limit lands exactly on
    // LegibleText, which ends the loop. The drawing below uses the lines of the last pass.
    for (;; size = std::max(LegibleText, size * 0.9f)) {
        wrapped.clear();
        height = gap * static_cast<float>(items.size() - 1);
        for (SceneObject* item : items) {
            wrapped.push_back(wrapText(hud.font_, item->component<Text>()->content, size, width));
            height += static_cast<float>(wrapped.back().size()) * size * 1.25f;
        }
        if (height <= area.height - 2 * pad || size <= LegibleText) break;
    }
    const float used = std::min(area.height, height + 2 * pad);
    const bool fromBottom = place->anchor.y < 0.5f;
    // The anchored edge stays put. For an area at y = 100, 300 high, with 120 used, a bottom
    // anchor puts the backdrop at 280 and a top one at 100.
    const ScreenBox backdrop{area.x, fromBottom ? area.y + area.height - used : area.y, area.width, used};
    rect(backdrop, faded({0.04f, 0.07f, 0.15f, 0.78f}, context.alpha), px(22));
    float y = backdrop.y + pad;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float ink = i + 1 == items.size() ? 1.0f : 0.72f;
        for (const std::string& text : wrapped[i]) {
            // An empty line draws nothing but still takes its height, as it did in the measuring
            // above. Both places must use the same 1.25 line height.
            if (!text.empty())
                line({area.x + pad, y, width, size * 1.25f}, text, size, faded(HudColors::Ink, context.alpha * ink),
                     HudAlign::Left, HudTextSource::WidgetText, ObjectRef(*items[i]));
            y += size * 1.25f;
        }
        y += gap;
    }
}

// A panel that slides in from its side of the screen as it opens, its tab (the button that
// opens and closes it) at its inner edge.
void HudLayout::Walk::slidingPanel(SceneObject& object, ScreenBox& box, Context& context, const Presentation* look,
                                   float target) {
    // How far the panel is open, 0 to 1, is kept between walks under the object's serial. A panel
    // seen for the first time starts at its target, so it appears in place and does not slide in.
    float& open = hud.slides_.try_emplace(object.serial(), target).first->second;
    slid.insert(object.serial());
    const auto step = static_cast<float>(slideStep);
    // Moves one step towards the target and stops on it: 0.95 with a step of 0.1 becomes 1, not
    // 1.05.
    open = open < target ? std::min(target, open + step) : std::max(target, open - step);
    // Eases the motion at both ends: 0.25 gives about 0.16, 0.5 gives 0.5, and 0 and 1 stay as
    // they are.
    const float eased = open * open * (3 - 2 * open);
    const bool fromLeft = box.center().x < static_cast<float>(frame.width) / 2;
    // Just far enough to take the panel out of the frame. A left panel at x = 20, 300 wide,
    // travels 320, so when closed its right edge is at 0, and half open it is shifted by -160.
    const float travel = fromLeft ? box.x + box.width : static_cast<float>(frame.width) - box.x;
    const float shift = (fromLeft ? -1.0f : 1.0f) * (1 - eased) * travel;
    // The box and the context belong to the caller, so what is laid out with them afterwards moves
    // along with the panel.
    box.x += shift;
    context.shift.x += shift;
    context.visible = context.visible && open > 0;
    context.backed = true;
    if (open > 0) {
        rect({box.x, box.y + px(6), box.width, box.height}, faded({0, 0, 0, 0.3f}, context.alpha), px(26));
        rect(box, faded(HudColors::Card, context.alpha), px(26));
    }
    // The tab sits px(8) beyond the inner edge; on a right-hand panel px(168) is its width of
    // px(160) plus that gap. A closed panel's edge lies on the frame's border, so the tab remains
    // on screen.
    const ScreenBox tab{fromLeft ? box.x + box.width + px(8) : box.x - px(168), box.y, px(160), px(64)};
    Context tabContext = context;
    // A closed panel hides its contents, but its tab must still take clicks, or it could not be
    // opened again. The copy keeps this from reaching the caller's context.
    tabContext.visible = true;
    button(object, tab, tabContext, look);
}

}  // namespace velquora
