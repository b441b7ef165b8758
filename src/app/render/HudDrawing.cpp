// The HUD's drawing primitives and fitted text (see HudWalk.h).

#include "app/render/HudWalk.h"

#include <algorithm>
#include <cmath>

namespace velquora {

using namespace hudwalk;

namespace hudwalk {

// Cuts the code point into groups of six bits. The lead byte tells the length and the bytes after
// it start with the bits 10: U+2026 becomes E2 80 A6. The caller passes a valid code point; the
// value is not checked.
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
// A box narrower than twice `by` comes out with a negative width, which paragraph() takes as
// nothing to draw.
ScreenBox inset(const ScreenBox& box, float by) {
    return {box.x + by, box.y + by, box.width - 2 * by, box.height - 2 * by};
}

// Reads the state from the names of the animator's flags. One that starts with "open" or "close"
// marks the object as sliding, but only a set "open" flag gives 1: a set "close" flag alone gives
// 0, and neither kind gives none.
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

bool isListItem(const SceneObject& object) {
    const Presentation* look = object.component<Presentation>();
    return look && look->listed && object.shown() && object.component<Text>();
}

// Looks at the children and below, not at the object itself. A hidden child is skipped with its
// whole subtree, and an empty text or an image without a sprite does not count as content.
bool holdsContent(const SceneObject& object) {
    return std::any_of(object.children().begin(), object.children().end(),
                       [](const std::shared_ptr<SceneObject>& child) {
                           if (!child->shown()) return false;
                           const Text* text = child->component<Text>();
                           const Image* image = child->component<Image>();
                           return child->component<Button>() || (text && !text->content.empty()) ||
                                  (image && image->enabled && !image->sprite.empty()) || holdsContent(*child);
                       });
}

// Searches depth first, the object itself before its children, so with duplicate names the first
// in that order wins. Hidden objects are found too.
SceneObject* findNamed(SceneObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
        if (SceneObject* found = findNamed(*child, name)) return found;
    return nullptr;
}

SceneObject* findInScene(Scene& scene, std::string_view name) {
    for (const auto& root : scene.roots())
        if (SceneObject* found = findNamed(*root, name)) return found;
    return nullptr;
}

// Replaces each "{name}" by the content of the text on the object of that name: "Score {Points}!"
// becomes "Score 12!" when the text of Points holds 12. A name without an object, or an object
// without a text, is replaced by nothing.
std::string withTexts(const std::string& caption, Scene& scene) {
    std::string out;
    std::size_t at = 0;
    while (at < caption.size()) {
        // The closing brace is looked for after the opening one, so a stray "}" ahead of it stays
        // as plain text. An opening brace without an end stops the loop, and the rest is copied as
        // it stands.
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

// The nearest audio source counts, beginning with the object itself. Without one up to the root
// the volume is 1.
float audibleAbove(SceneObject* object) {
    for (; object; object = object->parent())
        if (const AudioSource* source = object->component<AudioSource>()) return source->volume;
    return 1;
}

// Tells whether each word fits on a line of its own, which wrapText() needs if it is not to break
// one. Two separators in a row give an empty word of width 0, which fits.
bool wordsFitWhole(const HudFont& font, const std::string& text, float size, float width) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        if (font.width(HudFace::Text, text.substr(at, end - at), size) > width) return false;
        at = end + 1;
    }
    return true;
}

}  // namespace hudwalk

// Fills each line with as many words as fit and starts a new one at a line break. The result has
// at least one line: an empty text gives one empty line, and "a\n" gives "a" and an empty line,
// which is why the loop also runs with the start at the end of the text.
std::vector<std::string> wrapText(const HudFont& font, const std::string& text, float size, float width) {
    std::vector<std::string> lines;
    std::size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        const std::size_t paragraphEnd = std::min(text.find('\n', paragraphStart), text.size());
        const std::string paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            // Two spaces in a row give an empty word. Joining it keeps the extra space within a
            // line, while at the start of a line it disappears.
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            std::string word = paragraph.substr(at, space - at);
            at = space + 1;
            const std::string joined = line.empty() ? word : line + " " + word;
            // The first word of a line is taken even when it is too wide, since a new line would
            // give it no more room; the loop below breaks it.
            if (font.width(HudFace::Text, joined, size) <= width || line.empty()) {
                line = joined;
            } else {
                lines.push_back(line);
                line = word;
            }
            // A word wider than the line is broken where it overflows.
            while (font.width(HudFace::Text, line, size) > width && line.size() > 1) {
                // Takes the longest part that fits, then steps back while the cut falls on a UTF-8
                // continuation byte, whose top bits are 10. The cut stays at 1 or more, so each
                // pass shortens the line and the loop ends.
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

ScreenBox HudLayout::Walk::placeOf(const ScreenRect& rect) const {
    // The anchor is a fraction of the area and the offset is in reference pixels, both counted
    // upward from the bottom, while boxes count down from the top. In an area of 1280 by 720 at
    // scale 1, anchor (0.5, 0), offset (0, 100) and size 200 by 50 put the centre at (640, 620)
    // and the box at (540, 595).
    const float centerX = area.x + rect.anchor.x * area.width + rect.offset.x * scale;
    const float centerY = area.y + area.height - (rect.anchor.y * area.height + rect.offset.y * scale);
    const float width = rect.size.x * scale, height = rect.size.y * scale;
    return {centerX - width / 2, centerY - height / 2, width, height};
}

// Null means that there is no place for the current orientation; the other orientation's is not
// used instead. The pointer leads into `look` and is good as long as that is.
const ScreenRect* HudLayout::Walk::authoredPlace(const Presentation* look) const {
    if (!look) return nullptr;
    const ScreenRect& rect = portrait ? look->portrait : look->landscape;
    return rect.placed() ? &rect : nullptr;
}

ScreenBox HudLayout::Walk::nextRow(Flow& flow) const {
    const float width = std::min(flow.area.width * 0.8f, px(440));
    const float height = px(56);
    // Rows are 56 high and 66 apart, which leaves a gap of 10: with two rows taken, the next
    // starts 132 reference pixels below the top. Each call uses up a row, so ask once per widget.
    const ScreenBox box{flow.area.x + (flow.area.width - width) / 2, flow.top + static_cast<float>(flow.next) * px(66),
                        width, height};
    ++flow.next;
    return box;
}

void HudLayout::Walk::rect(const ScreenBox& box, Color color, float radius, const ObjectRef& widget, float outline) {
    // The kind stays Rect by default. The reference is good until the next command is added, as
    // the vector may then move.
    HudCommand& command = frame.commands.emplace_back();
    command.box = box;
    command.color = color;
    command.radius = radius;
    command.line = outline;
    command.widget = widget;
}

void HudLayout::Walk::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    HudCommand& command = frame.commands.emplace_back();
    command.kind = HudCommand::Kind::Triangle;
    command.color = color;
    command.points[0] = a;
    command.points[1] = b;
    command.points[2] = c;
}

void HudLayout::Walk::line(const ScreenBox& box, const std::string& text, float size, Color color, HudAlign align,
                           HudTextSource source, const ObjectRef& widget, bool iconFace) {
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
void HudLayout::Walk::paragraph(const ScreenBox& box, const std::string& text, float size, Color color,
                                HudTextSource source, const ObjectRef& widget, HudAlign align) {
    if (text.empty() || box.width <= 0 || box.height <= 0) return;
    // The size is raised to the legible minimum before it is halved, so the search starts at or
    // above the point where it may end.
    size = std::max(size, LegibleText);
    const float smallest = std::max(size * 0.5f, LegibleText);
    std::vector<std::string> lines;
    float fitted = size;
    // Each try is a tenth smaller. From 40 it goes 36, 32.4 and so on to 19.1, the first below
    // half, where it stops once the words are whole, even if the lines are too tall for the box.
    // With a word still broken it goes on down to LegibleText, which ends the loop in either case.
    for (;; fitted = std::max(LegibleText, fitted * 0.9f)) {
        lines = wrapText(hud.font_, text, fitted, box.width);
        const bool wordsWhole = wordsFitWhole(hud.font_, text, fitted, box.width);
        const bool fits = static_cast<float>(lines.size()) * fitted * 1.25f <= box.height && wordsWhole;
        if (fits || fitted <= LegibleText || (fitted <= smallest && wordsWhole)) break;
    }
    const float lineHeight = fitted * 1.25f;
    const float total = static_cast<float>(lines.size()) * lineHeight;
    // Lines that fit are centred in the height. Taller ones start at the top of the box and run
    // over its bottom.
    float y = box.y + std::max(0.0f, (box.height - total) / 2);
    for (const std::string& text : lines) {
        line({box.x, y, box.width, lineHeight}, text, fitted, color, align, source, widget);
        y += lineHeight;
    }
}

// A paragraph that, unless `context` lies on a card already, gets a dim backdrop hugging
// its lines so that it reads over the 3D view.
void HudLayout::Walk::legibleParagraph(const ScreenBox& box, const std::string& text, float size,
                                       const Context& context, HudTextSource source, const ObjectRef& widget) {
    // Remembers where the lines begin, so that they can be measured and the backdrop put ahead of
    // them.
    const std::size_t first = frame.commands.size();
    paragraph(box, text, size, faded(context.ink, context.alpha), source, widget);
    if (context.backed || frame.commands.size() == first) return;
    // The bounds start inside out, left at the box's right edge and top at its bottom, so the
    // first line measured sets them.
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
    // The padding is 14 reference pixels at each side and half of that above and below.
    backdrop.box = {left - pad, top - pad / 2, right - left + 2 * pad, bottom - top + pad};
    backdrop.color = faded({0, 0, 0, 0.5f}, context.alpha);
    backdrop.radius = std::min(px(22), backdrop.box.height / 2);
    // Commands are drawn in order, so the backdrop has to come before the lines or it would dim
    // them. Inserting it moves the lines up by one place, which makes an index from before this
    // point stale.
    frame.commands.insert(frame.commands.begin() + static_cast<std::ptrdiff_t>(first), backdrop);
}

// The icon's glyph, or its fallback word when the icon face is missing.
void HudLayout::Walk::icon(const ScreenBox& box, std::string_view name, float size, Color color,
                           const ObjectRef& widget) {
    const HudIcon* known = findHudIcon(name);
    if (!known) return;
    // A fallback word is written at 0.6 of the icon's size. With neither an icon face nor a word,
    // nothing is drawn.
    if (hud.font_.hasIcons())
        line(box, utf8(known->codepoint), size, color, HudAlign::Center, HudTextSource::Caption, widget, true);
    else if (!known->fallback.empty())
        line(box, std::string(known->fallback), size * 0.6f, color, HudAlign::Center, HudTextSource::Caption, widget);
}

}  // namespace velquora
