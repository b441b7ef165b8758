#include "app/render/HudLayout.h"

#include "app/render/HudTargetSize.h"

#include "app/render/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velquora {

namespace {

constexpr Vec2 LandscapeReference{1280, 720};
constexpr Vec2 PortraitReference{720, 1560};
constexpr float MapMetresAcross = 28;
// No text is set smaller than this, in pixels, whatever room it has.
constexpr float LegibleText = 11;

std::string utf8(char32_t point) {
    std::string out;
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
    return out;
}

Color faded(Color color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

ScreenBox inset(const ScreenBox& box, float by) {
    return {box.x + by, box.y + by, box.width - 2 * by, box.height - 2 * by};
}

// The open fraction a sliding panel moves toward: open while a flag "open…" is set.
std::optional<float> slideTarget(const Animator& animator) {
    bool slides = false, open = false;
    for (const auto& [flag, on] : animator.flags) {
        if (flag.starts_with("open")) {
            slides = true;
            open = open || on;
        }
        if (flag.starts_with("close")) slides = true;
    }
    if (!slides) return std::nullopt;
    return open ? 1.0f : 0.0f;
}

bool carriesWidget(SceneObject& object) {
    return object.component<Text>() || object.component<Image>() || object.component<Button>() ||
           object.component<VirtualJoystick>() || object.component<Minimap>() || object.component<Presentation>();
}

// A task point: a shown, enabled trigger volume on an object without an animator (the doors
// that open for the avatar animate).
const TriggerVolume* taskPoint(SceneObject& object) {
    const TriggerVolume* volume = object.component<TriggerVolume>();
    if (!volume || !volume->enabled || !object.shown() || object.removed() || object.component<Animator>())
        return nullptr;
    return volume;
}

bool hasShownChild(const SceneObject& object) {
    return std::any_of(object.children().begin(), object.children().end(),
                       [](const auto& child) { return child->shown(); });
}

// The scene's object named `name`, searched depth first from its roots.
SceneObject* findNamed(SceneObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
        if (SceneObject* found = findNamed(*child, name)) return found;
    return nullptr;
}

// The object named `name` in `scene`, or null.
SceneObject* findInScene(Scene& scene, std::string_view name) {
    for (const auto& root : scene.roots())
        if (SceneObject* found = findNamed(*root, name)) return found;
    return nullptr;
}

// `caption` with each "{name}" replaced by the content of that object's text widget.
std::string withTexts(const std::string& caption, Scene& scene) {
    std::string out;
    std::size_t at = 0;
    while (at < caption.size()) {
        const std::size_t open = caption.find('{', at),
                          close = caption.find('}', open == std::string::npos ? at : open);
        if (open == std::string::npos || close == std::string::npos) break;
        out += caption.substr(at, open - at);
        if (SceneObject* found = findInScene(scene, caption.substr(open + 1, close - open - 1)))
            if (const Text* text = found->component<Text>()) out += text->content;
        at = close + 1;
    }
    return out + caption.substr(std::min(at, caption.size()));
}

// The loudness of the nearest audio source at or above `object`; 1 when there is none.
float audibleAbove(SceneObject* object) {
    for (; object; object = object->parent())
        if (const AudioSource* source = object->component<AudioSource>()) return source->volume;
    return 1;
}

}  // namespace

std::vector<std::string> wrapText(const HudFont& font, const std::string& text, float size, float width) {
    std::vector<std::string> lines;
    std::size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        const std::size_t paragraphEnd = std::min(text.find('\n', paragraphStart), text.size());
        const std::string paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            std::string word = paragraph.substr(at, space - at);
            at = space + 1;
            const std::string joined = line.empty() ? word : line + " " + word;
            if (font.width(HudFace::Text, joined, size) <= width || line.empty()) {
                line = joined;
            } else {
                lines.push_back(line);
                line = word;
            }
            // A word wider than the line is broken where it overflows.
            while (font.width(HudFace::Text, line, size) > width && line.size() > 1) {
                std::size_t cut = line.size() - 1;
                while (cut > 1 && font.width(HudFace::Text, line.substr(0, cut), size) > width) --cut;
                while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
                lines.push_back(line.substr(0, cut));
                line = line.substr(cut);
            }
        }
        lines.push_back(line);
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

// Whether every word of `text` fits a line of `width` whole at `size`, so that shrinking the
// text is preferred to breaking a word.
namespace {
bool wordsFitWhole(const HudFont& font, const std::string& text, float size, float width) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        if (font.width(HudFace::Text, text.substr(at, end - at), size) > width) return false;
        at = end + 1;
    }
    return true;
}
}  // namespace

// One layout pass over the scenes.
struct HudLayout::Walk {
    HudLayout& hud;
    Engine& engine;
    HudFrame& frame;
    double slideStep;
    bool portrait;
    float scale;
    std::set<std::uint64_t> slid{};  // the sliding panels drawn

    // The automatic layout's rows inside an area.
    struct Flow {
        ScreenBox area;
        float top;
        int next = 0;
    };
    struct Context {
        Vec2 shift{};
        float alpha = 1;
        Color ink = HudColors::Ink;
        bool visible = true;  // false inside a closed sliding panel
        bool backed = false;  // on a card or a backdrop, not straight over the 3D view
    };

    float px(float reference) const { return reference * scale; }

    ScreenBox placeOf(const ScreenRect& rect) const {
        const auto w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        const float centerX = rect.anchor.x * w + rect.offset.x * scale;
        const float centerY = h - (rect.anchor.y * h + rect.offset.y * scale);
        const float width = rect.size.x * scale, height = rect.size.y * scale;
        return {centerX - width / 2, centerY - height / 2, width, height};
    }

    const ScreenRect* authoredPlace(const Presentation* look) const {
        if (!look) return nullptr;
        const ScreenRect& rect = portrait ? look->portrait : look->landscape;
        return rect.placed() ? &rect : nullptr;
    }

    ScreenBox nextRow(Flow& flow) const {
        const float width = std::min(flow.area.width * 0.8f, px(440));
        const float height = px(56);
        const ScreenBox box{flow.area.x + (flow.area.width - width) / 2,
                            flow.top + static_cast<float>(flow.next) * px(66), width, height};
        ++flow.next;
        return box;
    }

    // --- Drawing primitives ---

    void rect(const ScreenBox& box, Color color, float radius, const ObjectRef& widget = {}, float outline = 0) {
        HudCommand& command = frame.commands.emplace_back();
        command.box = box;
        command.color = color;
        command.radius = radius;
        command.line = outline;
        command.widget = widget;
    }
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
        HudCommand& command = frame.commands.emplace_back();
        command.kind = HudCommand::Kind::Triangle;
        command.color = color;
        command.points[0] = a;
        command.points[1] = b;
        command.points[2] = c;
    }
    void line(const ScreenBox& box, const std::string& text, float size, Color color, HudAlign align,
              HudTextSource source, const ObjectRef& widget, bool iconFace = false) {
        HudCommand& command = frame.commands.emplace_back();
        command.kind = HudCommand::Kind::Text;
        command.box = box;
        command.color = color;
        command.text = text;
        command.size = size;
        command.icon = iconFace;
        command.align = align;
        command.source = source;
        command.widget = widget;
    }

    // A text fitted into `box`: as large as `size`, down to half of it (further, to the legible
    // minimum, only to keep a word whole), wrapped to its width.
    void paragraph(const ScreenBox& box, const std::string& text, float size, Color color, HudTextSource source,
                   const ObjectRef& widget, HudAlign align = HudAlign::Center) {
        if (text.empty() || box.width <= 0 || box.height <= 0) return;
        size = std::max(size, LegibleText);
        const float smallest = std::max(size * 0.5f, LegibleText);
        std::vector<std::string> lines;
        float fitted = size;
        for (;; fitted = std::max(LegibleText, fitted * 0.9f)) {
            lines = wrapText(hud.font_, text, fitted, box.width);
            const bool wordsWhole = wordsFitWhole(hud.font_, text, fitted, box.width);
            const bool fits = static_cast<float>(lines.size()) * fitted * 1.25f <= box.height && wordsWhole;
            if (fits || fitted <= LegibleText || (fitted <= smallest && wordsWhole)) break;
        }
        const float lineHeight = fitted * 1.25f;
        const float total = static_cast<float>(lines.size()) * lineHeight;
        float y = box.y + std::max(0.0f, (box.height - total) / 2);
        for (const std::string& text : lines) {
            line({box.x, y, box.width, lineHeight}, text, fitted, color, align, source, widget);
            y += lineHeight;
        }
    }

    // A paragraph that, unless `context` lies on a card already, gets a dim backdrop hugging
    // its lines so that it reads over the 3D view.
    void legibleParagraph(const ScreenBox& box, const std::string& text, float size, const Context& context,
                          HudTextSource source, const ObjectRef& widget) {
        const std::size_t first = frame.commands.size();
        paragraph(box, text, size, faded(context.ink, context.alpha), source, widget);
        if (context.backed || frame.commands.size() == first) return;
        float left = box.x + box.width, right = box.x, top = box.y + box.height, bottom = box.y;
        for (std::size_t i = first; i < frame.commands.size(); ++i) {
            const HudCommand& command = frame.commands[i];
            const float width = std::min(command.box.width, hud.font_.width(HudFace::Text, command.text, command.size));
            const float x = command.box.x + (command.box.width - width) / 2;  // paragraphs here are centred
            left = std::min(left, x);
            right = std::max(right, x + width);
            top = std::min(top, command.box.y);
            bottom = std::max(bottom, command.box.y + command.box.height);
        }
        const float pad = px(14);
        HudCommand backdrop;
        backdrop.box = {left - pad, top - pad / 2, right - left + 2 * pad, bottom - top + pad};
        backdrop.color = faded({0, 0, 0, 0.5f}, context.alpha);
        backdrop.radius = std::min(px(22), backdrop.box.height / 2);
        frame.commands.insert(frame.commands.begin() + static_cast<std::ptrdiff_t>(first), backdrop);
    }

    // The icon's glyph, or its fallback word when the icon face is missing.
    void icon(const ScreenBox& box, std::string_view name, float size, Color color, const ObjectRef& widget) {
        const HudIcon* known = findHudIcon(name);
        if (!known) return;
        if (hud.font_.hasIcons())
            line(box, utf8(known->codepoint), size, color, HudAlign::Center, HudTextSource::Caption, widget, true);
        else if (!known->fallback.empty())
            line(box, std::string(known->fallback), size * 0.6f, color, HudAlign::Center, HudTextSource::Caption,
                 widget);
    }

    // A dish's picture, drawn from shapes in `box`.
    void dishPicture(const ScreenBox& box, std::string_view dish) {
        const float w = box.width, h = box.height, x = box.x, y = box.y;
        const auto at = [&](float fx, float fy, float fw, float fh) {
            return ScreenBox{x + fx * w, y + fy * h, fw * w, fh * h};
        };
        if (dish == "tea" || dish == "coffee") {
            const Color cup{0.96f, 0.96f, 0.94f, 1};
            rect(at(0.18f, 0.30f, 0.52f, 0.50f), cup, w * 0.10f);
            rect(at(0.62f, 0.40f, 0.22f, 0.26f), cup, w * 0.10f, {}, w * 0.06f);
            rect(at(0.22f, 0.32f, 0.44f, 0.12f),
                 dish == "tea" ? Color{0.78f, 0.45f, 0.16f, 1} : Color{0.35f, 0.20f, 0.10f, 1}, w * 0.04f);
            rect(at(0.10f, 0.80f, 0.68f, 0.07f), cup, w * 0.03f);
        } else if (dish == "juice") {
            rect(at(0.30f, 0.18f, 0.40f, 0.68f), {0.85f, 0.93f, 1, 0.9f}, w * 0.06f);
            rect(at(0.33f, 0.32f, 0.34f, 0.51f), {1, 0.60f, 0.10f, 1}, w * 0.04f);
            rect(at(0.55f, 0.06f, 0.05f, 0.30f), {0.95f, 0.25f, 0.35f, 1}, w * 0.02f);
        } else if (dish == "burger") {
            rect(at(0.14f, 0.22f, 0.72f, 0.22f), {0.90f, 0.62f, 0.25f, 1}, h * 0.11f);
            rect(at(0.12f, 0.44f, 0.76f, 0.08f), {0.35f, 0.75f, 0.25f, 1}, h * 0.04f);
            rect(at(0.14f, 0.51f, 0.72f, 0.13f), {0.45f, 0.22f, 0.12f, 1}, h * 0.05f);
            rect(at(0.14f, 0.64f, 0.72f, 0.14f), {0.90f, 0.62f, 0.25f, 1}, h * 0.06f);
        } else if (dish == "pizza") {
            triangle({x + 0.15f * w, y + 0.22f * h}, {x + 0.85f * w, y + 0.22f * h}, {x + 0.5f * w, y + 0.86f * h},
                     {0.98f, 0.78f, 0.30f, 1});
            rect(at(0.12f, 0.16f, 0.76f, 0.10f), {0.82f, 0.52f, 0.22f, 1}, h * 0.05f);
            for (const Vec2 spot : {Vec2{0.38f, 0.34f}, Vec2{0.58f, 0.38f}, Vec2{0.48f, 0.56f}})
                rect(at(spot.x, spot.y, 0.11f, 0.11f), {0.80f, 0.15f, 0.12f, 1}, w * 0.055f);
        } else if (dish == "sandwich") {
            triangle({x + 0.12f * w, y + 0.78f * h}, {x + 0.88f * w, y + 0.78f * h}, {x + 0.12f * w, y + 0.22f * h},
                     {0.96f, 0.88f, 0.66f, 1});
            triangle({x + 0.17f * w, y + 0.72f * h}, {x + 0.74f * w, y + 0.72f * h}, {x + 0.17f * w, y + 0.33f * h},
                     {0.45f, 0.78f, 0.30f, 1});
            triangle({x + 0.21f * w, y + 0.68f * h}, {x + 0.62f * w, y + 0.68f * h}, {x + 0.21f * w, y + 0.40f * h},
                     {0.95f, 0.55f, 0.55f, 1});
        }
    }

    // --- Widgets ---

    std::string iconOf(SceneObject& object, const Presentation* look) const {
        if (const Image* image = object.component<Image>(); image && image->sprite == "lock") return "lock";
        if (!look) return {};
        if (look->icon == "sound") return audibleAbove(&object) > 0 ? "sound-on" : "sound-off";
        return look->icon;
    }

    void button(SceneObject& object, const ScreenBox& box, const Context& context, const Presentation* look) {
        const Button& widget = *object.component<Button>();
        const ObjectRef ref(object);
        const bool usable = widget.enabled && widget.interactable;
        const Image* image = object.component<Image>();
        const std::string iconName = iconOf(object, look);
        // A star of a rating: lit or dark by its image's alpha, no button face.
        if (image && image->sprite == "star") {
            const bool lit = image->color.a >= 0.5f;
            icon(box, lit ? "star" : "star-empty", box.height * 0.9f,
                 faded(lit ? HudColors::Star : HudColors::Ink, context.alpha), ref);
        } else {
            const bool locked = iconName == "lock";
            const Color face = locked   ? Color{0.30f, 0.34f, 0.42f, 1}
                               : usable ? HudColors::Button
                                        : HudColors::ButtonDisabled;
            const float radius = std::min(box.height / 2, px(18));
            rect({box.x, box.y + px(4), box.width, box.height}, faded({0, 0, 0, 0.28f}, context.alpha), radius);
            rect(box, faded(face, context.alpha), radius, ref);
            buttonFace(object, box, context, look, iconName);
        }
        if (usable && context.visible) frame.targets.clicks.push_back({box, ref});
    }

    void buttonFace(SceneObject& object, const ScreenBox& box, const Context& context, const Presentation* look,
                    const std::string& iconName) {
        const ObjectRef ref(object);
        std::string caption = look ? withTexts(look->caption, object.scene()) : std::string();
        if (caption.empty())
            if (const Text* text = object.component<Text>()) caption = text->content;
        const Color ink = faded(HudColors::Ink, context.alpha);
        if (iconName.starts_with("dish-")) {
            // The picture above the name; the name keeps a legible size and the picture the rest.
            const float nameSize = std::max(LegibleText, std::min(px(24), box.height * 0.24f));
            const float side = std::max(0.0f, std::min(box.width, box.height - nameSize * 1.3f));
            dishPicture({box.center().x - side / 2, box.y, side, side}, std::string_view(iconName).substr(5));
            paragraph({box.x + px(2), box.y + side, box.width - px(4), box.height - side}, caption, nameSize, ink,
                      HudTextSource::Caption, ref);
            return;
        }
        // A number on a tile is set large; a word with an icon a little smaller than alone.
        // Portrait screens are narrow for their height: their words are set a little larger.
        const float wanted = (caption.size() <= 2 ? px(52)
                              : iconName.empty()  ? px(30)
                                                  : px(26)) *
                             (portrait ? 1.25f : 1);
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
            icon({box.x, box.y + box.height * 0.48f, box.width, box.height * 0.46f}, iconName, iconSize * 0.8f, ink,
                 ref);
            return;
        }
        const float gap = iconSize * 0.15f;
        const float textWidth =
            std::min(hud.font_.width(HudFace::Text, caption, size) + 1, box.width - iconSize - gap - px(16));
        const float left = box.x + (box.width - (iconSize + gap + textWidth)) / 2;
        icon({left, box.y, iconSize, box.height}, iconName, iconSize, ink, ref);
        paragraph({left + iconSize + gap, box.y, std::max(textWidth, px(10)), box.height}, caption, size, ink,
                  HudTextSource::Caption, ref, HudAlign::Left);
    }

    void image(SceneObject& object, const ScreenBox& box, const Context& context, const Presentation* look) {
        const Image& widget = *object.component<Image>();
        if (!widget.enabled) return;
        const ObjectRef ref(object);
        const auto w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        if (object.component<CanvasGroup>() && !hasShownChild(object)) {
            rect({0, 0, w, h}, faded(widget.color, context.alpha), 0, ref);
            return;
        }
        if (widget.sprite == "loadingBar") {
            const float radius = box.height / 2;
            rect(box, faded({1, 1, 1, 0.25f}, context.alpha), radius, ref);
            const float fill = std::clamp(widget.fillAmount, 0.0f, 1.0f);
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
    float panel(SceneObject& object, const ScreenBox& box, Context& context, const Presentation& look) {
        const ObjectRef ref(object);
        const std::string caption = withTexts(look.caption, object.scene());
        const std::size_t split = caption.find('\n');
        const std::string title = caption.substr(0, split);
        const std::string message = split == std::string::npos ? std::string() : caption.substr(split + 1);
        if (look.style == Presentation::Style::Title) {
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
            rect({-w * 0.2f, h * 0.80f, w * 1.4f, h * 0.5f}, faded({0.14f, 0.45f, 0.32f, 1}, context.alpha), h * 0.25f);
            paragraph({box.x, box.y, box.width, box.height * 0.7f}, title, px(84), faded(HudColors::Ink, context.alpha),
                      HudTextSource::Caption, ref);
            paragraph({box.x, box.y + box.height * 0.7f, box.width, box.height * 0.3f}, message, px(30),
                      faded(HudColors::Accent, context.alpha), HudTextSource::Caption, ref);
            return 0;
        }
        if (look.style == Presentation::Style::Bubble) {
            rect(box, faded(HudColors::Bubble, context.alpha), px(26), ref);
            triangle({box.x + px(40), box.y + box.height - 1}, {box.x + px(86), box.y + box.height - 1},
                     {box.x + px(30), box.y + box.height + px(30)}, faded(HudColors::Bubble, context.alpha));
            context.ink = HudColors::DarkInk;
            return 0;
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
        return used;
    }

    // A text widget, with its icon before it when it has one (a score, a countdown).
    void readout(SceneObject& object, const ScreenBox& box, const Context& context, const Text& text,
                 const Presentation* look) {
        const ObjectRef ref(object);
        if (!look || look->icon.empty()) {
            legibleParagraph(box, text.content, px(34), context, HudTextSource::WidgetText, ref);
            return;
        }
        rect(box, faded({0, 0, 0, 0.45f}, context.alpha), box.height / 2, ref);
        const float side = box.height;
        icon({box.x + side * 0.1f, box.y, side, side}, look->icon, side * 0.55f,
             faded(HudColors::Accent, context.alpha), ref);
        paragraph({box.x + side * 1.1f, box.y, box.width - side * 1.3f, box.height}, text.content, box.height * 0.55f,
                  faded(context.ink, context.alpha), HudTextSource::WidgetText, ref, HudAlign::Left);
    }

    void joystick(SceneObject& object, const ScreenBox* placed, const Context& context) {
        const VirtualJoystick& stick = *object.component<VirtualJoystick>();
        const float radius = px(stick.zoneRadius);
        const Vec2 center = placed
                                ? placed->center()
                                : Vec2{px(stick.position.x), static_cast<float>(frame.height) - px(stick.position.y)};
        const ScreenBox zone{center.x - radius, center.y - radius, 2 * radius, 2 * radius};
        rect(zone, faded({1, 1, 1, 0.16f}, context.alpha), radius, ObjectRef(object));
        rect(zone, faded({1, 1, 1, 0.55f}, context.alpha), radius, {}, px(3));
        const float knob = std::max(px(stick.touchSize), radius * 0.5f) / 2;
        const Vec2 at{center.x + stick.axes.x * radius, center.y - stick.axes.y * radius};
        rect({at.x - knob, at.y - knob, 2 * knob, 2 * knob}, faded({1, 1, 1, stick.held ? 0.9f : 0.6f}, context.alpha),
             knob);
        if (context.visible)
            frame.targets.joysticks.push_back(
                {stick.name, center, radius, px(stick.touchSize), px(stick.deadZone), stick.axes, stick.held});
    }

    void minimap(SceneObject& object, const ScreenBox& box, const Context& context) {
        const ObjectRef ref(object);
        rect(inset(box, -px(4)), faded({1, 1, 1, 0.85f}, context.alpha), px(20));
        rect(box, faded({0.10f, 0.22f, 0.30f, 0.9f}, context.alpha), px(16), ref);
        SceneObject* target = object.component<Minimap>()->target.get();
        if (!target) return;
        const Vec3 from = target->position();
        const float pixelsPerMetre = box.width / MapMetresAcross;
        const Vec2 middle = box.center();
        const auto onMap = [&](Vec3 world) -> std::optional<Vec2> {
            const Vec2 at{middle.x + (world.x - from.x) * pixelsPerMetre,
                          middle.y - (world.z - from.z) * pixelsPerMetre};
            if (!inset(box, px(8)).contains(at)) return std::nullopt;
            return at;
        };
        engine.forEachObject([&](SceneObject& candidate) {
            const TriggerVolume* volume = taskPoint(candidate);
            if (!volume) return;
            if (const std::optional<Vec2> at = onMap(candidate.position() + volume->shape.center)) {
                const float dot = px(9);
                rect({at->x - dot, at->y - dot, 2 * dot, 2 * dot}, faded(HudColors::Good, context.alpha), dot);
            }
        });
        // The target as an arrow along its heading.
        const Vec3 forward = target->rotation() * Vec3{0, 0, 1};
        const float length = std::hypot(forward.x, forward.z);
        const Vec2 ahead = length > 0 ? Vec2{forward.x / length, -forward.z / length} : Vec2{0, -1};
        const Vec2 side{-ahead.y, ahead.x};
        const float size = px(16);
        triangle({middle.x + ahead.x * size, middle.y + ahead.y * size},
                 {middle.x - ahead.x * size * 0.7f + side.x * size * 0.7f,
                  middle.y - ahead.y * size * 0.7f + side.y * size * 0.7f},
                 {middle.x - ahead.x * size * 0.7f - side.x * size * 0.7f,
                  middle.y - ahead.y * size * 0.7f - side.y * size * 0.7f},
                 faded(HudColors::Accent, context.alpha));
    }

    // --- The walk ---

    void visit(SceneObject& object, Flow& flow, Context context, const ScreenBox* slot) {
        if (!object.shown()) return;
        if (const Canvas* canvas = object.component<Canvas>(); canvas && !canvas->enabled) return;
        const Presentation* look = object.component<Presentation>();
        if (look && !look->shownWith.empty()) {
            const SceneObject* partner = findInScene(object.scene(), look->shownWith);
            if (!partner || !partner->shown()) return;
        }
        if (const CanvasGroup* group = object.component<CanvasGroup>())
            context.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        const bool widget = carriesWidget(object);
        const ScreenRect* place = authoredPlace(look);
        ScreenBox box = flow.area;
        if (widget) box = slot ? *slot : place ? placeOf(*place) : nextRow(flow);
        if (!slot) {
            box.x += context.shift.x;
            box.y += context.shift.y;
        }

        Flow inner{box, box.y + px(12)};
        const Animator* animator = object.component<Animator>();
        const std::optional<float> slideTo =
            animator && object.component<Button>() ? slideTarget(*animator) : std::nullopt;
        const bool undrawn = look && look->style == Presentation::Style::Undrawn;
        if (slideTo && widget) {
            slidingPanel(object, box, context, look, *slideTo);
            if (!context.visible) return;  // closed: only its tab shows
            inner.area = box;
            inner.top = box.y + px(12);
        } else if (widget && look && look->style == Presentation::Style::Screen) {
            inner.top += panel(object, box, context, *look);
        } else if (widget && !undrawn) {
            if (object.component<VirtualJoystick>())
                joystick(object, place ? &box : nullptr, context);
            else if (object.component<Minimap>())
                minimap(object, box, context);
            else if (object.component<Button>())
                button(object, box, context, look);
            else if (object.component<Image>())
                image(object, box, context, look);
            else if (const Text* text = object.component<Text>())
                readout(object, box, context, *text, look);
            else if (look)
                inner.top += panel(object, box, context, *look);
        }

        // The children: a grid of slots when authored, else each at its place or in the flow.
        const int columns = !look ? 0 : portrait && look->portraitColumns > 0 ? look->portraitColumns : look->columns;
        std::vector<SceneObject*> gridded;
        if (columns > 0)
            for (const auto& child : object.children())
                if (child->shown() && carriesWidget(*child)) gridded.push_back(child.get());
        const int rows = std::max(1, (static_cast<int>(gridded.size()) + columns - 1) / std::max(columns, 1));
        const float gap = px(12);
        const float cellWidth =
            columns > 0 ? (box.width - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns) : 0;
        const float cellHeight = (box.height - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
        // Loose widgets first, then the panels beside them, which lie on top.
        std::vector<std::shared_ptr<SceneObject>> children = object.children();
        std::stable_partition(children.begin(), children.end(),
                              [](const auto& child) { return !hasShownChild(*child); });
        std::vector<SceneObject*> listed;
        for (const auto& child : children)
            if (const Presentation* itemLook = child->component<Presentation>();
                itemLook && itemLook->listed && child->shown() && child->component<Text>())
                listed.push_back(child.get());
        for (const auto& child : children) {
            if (!listed.empty() && child.get() == listed.front()) list(listed, context);
            if (std::find(listed.begin(), listed.end(), child.get()) != listed.end()) continue;
            const auto inGrid = std::find(gridded.begin(), gridded.end(), child.get());
            if (inGrid != gridded.end()) {
                const int index = static_cast<int>(inGrid - gridded.begin());
                const ScreenBox cell{box.x + static_cast<float>(index % columns) * (cellWidth + gap),
                                     box.y + static_cast<float>(index / columns) * (cellHeight + gap), cellWidth,
                                     cellHeight};
                visit(*child, inner, context, &cell);
            } else {
                visit(*child, widget ? inner : flow, context, nullptr);
            }
        }
    }

    // Text widgets one under the other in the first one's place, at one size that fits them all,
    // on a backdrop that grows from the place's anchored edge; the newest, last, in full ink.
    void list(const std::vector<SceneObject*>& items, const Context& context) {
        const ScreenRect* place = authoredPlace(items.front()->component<Presentation>());
        if (!place) return;
        ScreenBox area = placeOf(*place);
        area.x += context.shift.x;
        area.y += context.shift.y;
        const float pad = px(18), gap = px(12);
        const float width = area.width - 2 * pad;
        std::vector<std::vector<std::string>> wrapped;
        float size = std::max(px(28), LegibleText), height = 0;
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
        const ScreenBox backdrop{area.x, fromBottom ? area.y + area.height - used : area.y, area.width, used};
        rect(backdrop, faded({0.04f, 0.07f, 0.15f, 0.78f}, context.alpha), px(22));
        float y = backdrop.y + pad;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const float ink = i + 1 == items.size() ? 1.0f : 0.72f;
            for (const std::string& text : wrapped[i]) {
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
    void slidingPanel(SceneObject& object, ScreenBox& box, Context& context, const Presentation* look, float target) {
        float& open = hud.slides_.try_emplace(object.serial(), target).first->second;
        slid.insert(object.serial());
        const auto step = static_cast<float>(slideStep);
        open = open < target ? std::min(target, open + step) : std::max(target, open - step);
        const float eased = open * open * (3 - 2 * open);
        const bool fromLeft = box.center().x < static_cast<float>(frame.width) / 2;
        const float travel = fromLeft ? box.x + box.width : static_cast<float>(frame.width) - box.x;
        const float shift = (fromLeft ? -1.0f : 1.0f) * (1 - eased) * travel;
        box.x += shift;
        context.shift.x += shift;
        context.visible = context.visible && open > 0;
        context.backed = true;
        if (open > 0) {
            rect({box.x, box.y + px(6), box.width, box.height}, faded({0, 0, 0, 0.3f}, context.alpha), px(26));
            rect(box, faded(HudColors::Card, context.alpha), px(26));
        }
        const ScreenBox tab{fromLeft ? box.x + box.width + px(8) : box.x - px(168), box.y, px(160), px(64)};
        Context tabContext = context;
        tabContext.visible = true;
        button(object, tab, tabContext, look);
    }
};

// The service placeholders: banner strips, the notice, and the interstitial or rewarded-video
// card, which covers the game and takes every press.
void HudLayout::placeholders(Walk& walk, const ServiceOverlay& services) {
    HudFrame& frame = walk.frame;
    const auto w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    const auto strip = [&](float y, const char* words) {
        const ScreenBox box{w * 0.15f, y, w * 0.7f, walk.px(56)};
        walk.rect(box, {0.95f, 0.95f, 0.95f, 0.92f}, walk.px(10));
        walk.line(box, words, walk.px(26), HudColors::DarkInk, HudAlign::Center, HudTextSource::Shell, {});
    };
    if (services.topBanner()) strip(0, "Advertisement");
    if (services.nativeBanner()) strip(h - walk.px(56), "Advertisement");
    if (!services.notice().empty()) {
        const ScreenBox box{w * 0.1f, h * 0.66f, w * 0.8f, walk.px(64)};
        walk.rect(box, {0, 0, 0, 0.75f}, walk.px(14));
        walk.paragraph(inset(box, walk.px(6)), services.notice(), walk.px(26), HudColors::Ink, HudTextSource::Shell,
                       {});
    }
    if (!services.modal()) return;
    frame.targets = {};
    walk.rect({0, 0, w, h}, {0, 0, 0, 0.65f}, 0);
    const ScreenBox card{w / 2 - walk.px(300), h / 2 - walk.px(200), walk.px(600), walk.px(400)};
    walk.rect(card, HudColors::Card, walk.px(26));
    frame.targets.clicks.push_back({card, ObjectRef{}});
    const auto control = [&](ScreenBox box, const char* caption, OverlayControl name) {
        walk.rect(box, HudColors::Button, walk.px(18));
        walk.line(box, caption, walk.px(30), HudColors::Ink, HudAlign::Center, HudTextSource::Shell, {});
        frame.targets.clicks.push_back({box, name});
    };
    const ScreenBox title{card.x, card.y + walk.px(30), card.width, walk.px(70)};
    const ScreenBox lower{card.x + walk.px(150), card.y + walk.px(290), walk.px(300), walk.px(72)};
    if (services.interstitial()) {
        walk.line(title, "Advertisement", walk.px(46), HudColors::Accent, HudAlign::Center, HudTextSource::Shell, {});
        control(lower, "Close", OverlayControl::CloseInterstitial);
        return;
    }
    walk.line(title, "Rewarded video", walk.px(46), HudColors::Accent, HudAlign::Center, HudTextSource::Shell, {});
    const ScreenBox upper{lower.x, card.y + walk.px(180), lower.width, lower.height};
    if (const double wait = services.rewardWait(); wait > 0)
        walk.line(upper, "Reward in " + std::to_string(static_cast<int>(std::ceil(wait))) + " s", walk.px(30),
                  HudColors::Ink, HudAlign::Center, HudTextSource::Shell, {});
    else
        control(upper, "Reward earned", OverlayControl::ClaimReward);
    control(lower, "Close", OverlayControl::CloseRewarded);
}

void HudLayout::pressed(const ObjectRef& button) {
    SceneObject* object = button.get();
    if (!object) return;
    if (const Image* image = object->component<Image>(); image && image->sprite == "lock") {
        notice_ = "Locked";
        noticeUntil_ = clock_ + HudNoticeSeconds;
    }
}

void HudLayout::give(HudCue cue, HudFrame& frame) {
    flashColor_ = cue == HudCue::TaskDone ? HudColors::Good : HudColors::Bad;
    flashSince_ = clock_;
    frame.cues.push_back(cue);
}

void HudLayout::followCues(Engine& engine, HudFrame& frame) {
    std::vector<std::uint64_t> scenes;
    for (const auto& scene : engine.scenes())
        scenes.push_back(scene->roots().empty() ? 0 : scene->roots().front()->serial());
    std::set<std::uint64_t> taskPoints, alarms;
    engine.forEachObject([&](SceneObject& object) {
        if (taskPoint(object)) taskPoints.insert(object.serial());
        if (const Presentation* look = object.component<Presentation>();
            look && look->alarm && object.visibleToPlayer())
            alarms.insert(object.serial());
    });
    // A new scene, or new scenes added, start over: nothing was done in them yet.
    if (scenes == scenes_) {
        if (std::any_of(taskPoints_.begin(), taskPoints_.end(),
                        [&](std::uint64_t p) { return !taskPoints.contains(p); }))
            give(HudCue::TaskDone, frame);
        if (std::any_of(alarms.begin(), alarms.end(), [&](std::uint64_t a) { return !alarms_.contains(a); }))
            give(HudCue::Alarm, frame);
    }
    scenes_ = std::move(scenes);
    taskPoints_ = std::move(taskPoints);
    alarms_ = std::move(alarms);
}

HudFrame HudLayout::layout(Engine& engine, int width, int height, const ServiceOverlay* services) {
    const long frames = lastFrame_ < 0 ? 0 : std::max(0L, engine.frame() - lastFrame_);
    lastFrame_ = engine.frame();
    const double elapsed = static_cast<double>(frames) * engine.frameDuration();
    clock_ += elapsed;

    HudFrame frame;
    frame.width = width;
    frame.height = height;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const bool portrait = h > w;
    const Vec2 reference = portrait ? PortraitReference : LandscapeReference;
    const float scale = std::max(0.01f, std::min(w / reference.x, h / reference.y));
    Walk walk{*this, engine, frame, elapsed / HudSlideSeconds, portrait, scale};

    Walk::Flow screen{{0, 0, w, h}, h * 0.12f};
    for (const auto& scene : engine.scenes()) {
        const std::vector<std::shared_ptr<SceneObject>> roots = scene->roots();
        for (const auto& root : roots) walk.visit(*root, screen, {}, nullptr);
    }
    // Panels no longer drawn are forgotten.
    std::erase_if(slides_, [&](const auto& slide) { return !walk.slid.contains(slide.first); });

    // The shell's words on top: a notice, a feedback flash, the services.
    if (clock_ < noticeUntil_) {
        const ScreenBox pill{w / 2 - walk.px(170), h * 0.78f, walk.px(340), walk.px(70)};
        walk.rect(pill, {0, 0, 0, 0.75f}, pill.height / 2);
        walk.line(pill, notice_, walk.px(34), HudColors::Ink, HudAlign::Center, HudTextSource::Shell, {});
    }
    followCues(engine, frame);
    if (flashSince_ >= 0 && clock_ - flashSince_ < HudFlashSeconds) {
        const auto fade = static_cast<float>(1 - (clock_ - flashSince_) / HudFlashSeconds);
        walk.rect({0, 0, w, h}, faded(flashColor_, 0.35f * fade), 0);
    }
    if (services) placeholders(walk, *services);
    enlargeSmallTargets(frame, minimumTarget_);
    if (!error_.empty()) {
        const ScreenBox card{w * 0.08f, h / 2 - walk.px(110), w * 0.84f, walk.px(220)};
        walk.rect(card, {0.35f, 0.05f, 0.05f, 0.94f}, walk.px(20));
        walk.paragraph(inset(card, walk.px(16)), error_, walk.px(28), HudColors::Ink, HudTextSource::Shell, {});
    }
    return frame;
}

const ClickTarget* HudFrame::targetAt(Vec2 point) const {
    for (auto it = targets.clicks.rbegin(); it != targets.clicks.rend(); ++it)
        if (it->box.contains(point)) return &*it;
    return nullptr;
}

std::optional<ScreenBox> HudFrame::boxOf(OverlayControl control) const {
    for (const ClickTarget& target : targets.clicks)
        if (const OverlayControl* drawn = std::get_if<OverlayControl>(&target.target); drawn && *drawn == control)
            return target.box;
    return std::nullopt;
}

std::optional<ScreenBox> HudFrame::boxOf(const std::string& name) const {
    for (const HudCommand& command : commands) {
        SceneObject* object = command.widget.get();
        if (!object) continue;
        const std::string path = object->path();
        if (path == name || path.ends_with("/" + name)) return command.box;
    }
    return std::nullopt;
}

std::vector<std::string> HudFrame::texts() const {
    std::vector<std::string> out;
    for (const HudCommand& command : commands)
        if (command.kind == HudCommand::Kind::Text && !command.icon) out.push_back(command.text);
    return out;
}

}  // namespace velquora
