/*
 * Turns one drawn HUD frame into labelled buttons and texts, and that list into JSON.
 * accessibleItems collects the buttons first, then gives each visible text either to the button
 * under its middle or to an item of its own, and last settles the keys and the reading order.
 * Until the final sort, items[i] and buttons[i] describe the same button, so both lists grow
 * together and texts are added only after the last button. The buttons are pointers into the
 * frame, which must stay unchanged during the call.
 */
#include "app/web/AccessibleHud.h"

#include "app/render/HudIcons.h"
#include "app/web/Json.h"
#include "platform/SceneObject.h"

#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace velquora {

namespace {

// What an icon's glyph says: its fallback word, or its name when it has none.
std::string iconWords(const std::string& glyph) {
    if (glyph.empty()) return {};
    auto it = glyph.begin();
    char32_t codepoint = 0;
    try {
        // Only the first code point counts. Malformed UTF-8 throws here and yields no words, which
        // leaves the icon out of the result.
        codepoint = utf8::next(it, glyph.end());
    } catch (const utf8::exception&) {
        return {};
    }
    for (const HudIcon& icon : HudIcons)
        if (icon.codepoint == codepoint) return std::string(icon.fallback.empty() ? icon.name : icon.fallback);
    return {};
}

std::string spoken(const HudCommand& text) { return text.icon ? iconWords(text.text) : text.text; }

// Whether a nearly opaque shape drawn after command `index` lies over its middle.
bool drawnOver(const HudFrame& frame, std::size_t index) {
    // The middle alone decides: a text covered at one end still counts as visible, and one covered
    // only at its middle does not.
    const Vec2 middle = frame.commands[index].box.center();
    for (std::size_t later = index + 1; later < frame.commands.size(); ++later) {
        const HudCommand& command = frame.commands[later];
        // A see-through shade leaves the text readable: a rectangle of alpha 0.5 does not hide it,
        // one of 0.95 does.
        if (command.kind == HudCommand::Kind::Rect && command.line == 0 && command.color.a >= 0.9f &&
            command.box.contains(middle))
            return true;
    }
    return false;
}

void appendWords(std::string& to, const std::string& words) {
    if (words.empty()) return;
    if (!to.empty()) to += ' ';
    to += words;
}

}  // namespace

std::vector<AccessibleItem> accessibleItems(const HudFrame& frame) {
    std::vector<AccessibleItem> items;
    std::vector<const ClickTarget*> buttons;
    for (const ClickTarget& target : frame.targets.clicks) {
        const ObjectRef* object = std::get_if<ObjectRef>(&target.target);
        if (object && !object->get()) continue;  // a card's area, which presses nothing
        // Addresses are compared, not boxes, so of two targets with the same box only the one that
        // targetAt answers with is kept.
        if (frame.targetAt(target.box.center()) != &target) continue;
        buttons.push_back(&target);
        AccessibleItem item{.kind = AccessibleItem::Kind::Button, .box = target.box};
        if (object) {
            item.key = object->get()->path();
        } else {
            // The key is the control's enum number, so reordering OverlayControl changes the keys
            // the page sees.
            item.key = "overlay/" + std::to_string(static_cast<int>(std::get<OverlayControl>(target.target)));
        }
        items.push_back(std::move(item));
    }
    // A button is named by its captions; by its icons' words when it has no caption.
    std::vector<std::string> iconNames(buttons.size());
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        const HudCommand& command = frame.commands[i];
        if (command.kind != HudCommand::Kind::Text) continue;
        const std::string words = spoken(command);
        if (words.empty()) continue;
        if (drawnOver(frame, i)) continue;  // behind a card
        const Vec2 middle = command.box.center();
        const auto on = std::find_if(buttons.begin(), buttons.end(),
                                     [&](const ClickTarget* button) { return button->box.contains(middle); });
        if (on != buttons.end()) {
            const auto index = static_cast<std::size_t>(on - buttons.begin());
            // Captions and icon words are gathered apart, because a caption may be drawn after the
            // icon; the choice between them waits until all commands are read.
            appendWords(command.icon ? iconNames[index] : items[index].name, words);
            continue;
        }
        const SceneObject* widget = command.widget.get();
        AccessibleItem item{.kind = AccessibleItem::Kind::Text, .name = words, .box = command.box};
        // The command's index is a placeholder that the renumbering below replaces.
        item.key = (widget ? widget->path() : std::string("text")) + '#' + std::to_string(i);
        items.push_back(std::move(item));
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (items[i].name.empty()) items[i].name = std::move(iconNames[i]);
    // A widget's texts keep one key however many other texts are drawn before them.
    std::vector<std::string> seen;
    for (AccessibleItem& item : items) {
        if (item.kind != AccessibleItem::Kind::Text) continue;
        // Cutting at the last '#' keeps a path that itself contains one whole.
        const std::string base = item.key.substr(0, item.key.rfind('#'));
        // Counts the earlier texts with the same base: keys a#4, b#7, a#9 become a#0, b#0, a#1.
        item.key = base + '#' + std::to_string(std::count(seen.begin(), seen.end(), base));
        seen.push_back(base);
    }
    // Reading order: rows from the top (an item whose middle lies within half the row's first
    // item's height of that middle joins its row), each row from the left.
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return items[a].box.center().y < items[b].box.center().y; });
    std::vector<int> row(items.size());
    // With middles at 10, 14 and 30 and a first item 20 high, 14 is 4 below and joins the row,
    // while 30 is 20 below, more than 10, and opens the next. Measuring from the row's first item
    // keeps a slow slope of items from chaining into one row.
    for (std::size_t i = 0, first = 0, rows = 0; i < order.size(); ++i) {
        const ScreenBox& start = items[order[first]].box;
        if (items[order[i]].box.center().y - start.center().y > start.height / 2) {
            first = i;
            ++rows;
        }
        row[order[i]] = static_cast<int>(rows);
    }
    // Rows are numbered beforehand because comparing heights with a tolerance inside the sort
    // would not be a consistent ordering, which the sort requires.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return row[a] != row[b] ? row[a] < row[b] : items[a].box.center().x < items[b].box.center().x;
    });
    std::vector<AccessibleItem> sorted;
    sorted.reserve(items.size());
    for (const std::size_t i : order) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
    return items;
}

std::string accessibleJson(const std::vector<AccessibleItem>& items, double ratio) {
    std::ostringstream out;
    out << '[';
    // At a ratio of 2, 96 framebuffer pixels are written as 48.000.
    const auto css = [ratio](float pixels) { return jsonNumber(pixels / ratio); };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const AccessibleItem& item = items[i];
        out << (i ? "," : "") << "{\"kind\":\"" << (item.kind == AccessibleItem::Kind::Button ? "button" : "text")
            << "\",\"key\":" << jsonString(item.key) << ",\"name\":" << jsonString(item.name) << ",\"box\":["
            << css(item.box.x) << ',' << css(item.box.y) << ',' << css(item.box.width) << ',' << css(item.box.height)
            << "]}";
    }
    out << ']';
    return out.str();
}

}  // namespace velquora
