// The HUD laid out: the walk over the scenes' widgets, then the shell's layers on top (a notice,
// the feedback flash, the service placeholders, an error). Its parts are listed in HudWalk.h.

#include "app/render/HudTargetSize.h"
#include "app/render/HudWalk.h"

#include <algorithm>
#include <cmath>

namespace velquora {

using namespace hudwalk;

namespace {

// The comparisons are strict, so boxes that only share an edge do not count as overlapping.
bool overlaps(const ScreenBox& a, const ScreenBox& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// `wanted`, or the nearest place up or down the screen's `area` at which it lies over none of the
// widgets drawn so far (backdrops over the whole screen aside); `wanted` when there is none.
ScreenBox freePlace(const HudFrame& frame, const ScreenBox& area, ScreenBox wanted) {
    const auto clear = [&](const ScreenBox& box) {
        return std::none_of(frame.commands.begin(), frame.commands.end(), [&](const HudCommand& command) {
            const bool backdrop = command.box.width >= static_cast<float>(frame.width) &&
                                  command.box.height >= static_cast<float>(frame.height);
            return command.widget && !backdrop && overlaps(command.box, box);
        });
    };
    // The floor of one pixel guarantees that the loop advances. A pill 70 pixels high tries
    // offsets 0, 17.5, 35 and so on, upwards before downwards at each; x never changes.
    const float step = std::max(1.0f, wanted.height / 4);
    for (float by = 0; by < area.height; by += step)
        for (const float y : {wanted.y - by, wanted.y + by}) {
            const ScreenBox box{wanted.x, y, wanted.width, wanted.height};
            if (y >= area.y && y + box.height <= area.y + area.height && clear(box)) return box;
        }
    return wanted;
}

}  // namespace

// `context` comes by value, so a change of opacity or shift reaches this object's subtree but not
// its siblings. `flow` is shared, so a row taken here counts for the siblings that follow. `slot`
// is the grid cell the parent assigned, null outside a grid.
void HudLayout::Walk::visit(SceneObject& object, Flow& flow, Context context, const ScreenBox* slot) {
    if (!object.shown()) return;
    if (const Canvas* canvas = object.component<Canvas>(); canvas && !canvas->enabled) return;
    const Presentation* look = object.component<Presentation>();
    // A partner that cannot be found counts as not shown: it hides an object with `shownWith` and
    // leaves one with `hiddenWith` visible.
    if (look && !look->shownWith.empty()) {
        const SceneObject* partner = findInScene(object.scene(), look->shownWith);
        if (!partner || !partner->shown()) return;
    }
    if (look && !look->hiddenWith.empty()) {
        const SceneObject* partner = findInScene(object.scene(), look->hiddenWith);
        if (partner && partner->shown()) return;
    }
    if (const CanvasGroup* group = object.component<CanvasGroup>())
        context.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    const bool widget = carriesWidget(object);
    const ScreenRect* place = authoredPlace(look);
    // An object without a widget takes no row and keeps the whole flow area. For a widget, a grid
    // slot wins over an authored place, and that over the next automatic row.
    ScreenBox box = flow.area;
    if (widget) box = slot ? *slot : place ? placeOf(*place) : nextRow(flow);
    if (!slot) {
        box.x += context.shift.x;
        box.y += context.shift.y;
    }

    Flow inner{box, box.y + px(12)};
    const Animator* animator = object.component<Animator>();
    // Only an object with both an animator and a button can slide. While the target stays empty
    // through the checks below, the object is drawn like an ordinary widget.
    std::optional<float> slideTo = animator && object.component<Button>() ? slideTarget(*animator) : std::nullopt;
    // A panel never opened yet (its animator without flags) is closed; one with nothing in it
    // stays closed: only its tab shows.
    if (!slideTo && animator && animator->enabled && animator->flags.empty() && object.component<Button>() &&
        !object.children().empty())
        slideTo = 0.0f;
    if (slideTo && !holdsContent(object)) slideTo = 0.0f;
    const bool undrawn = look && look->style == Presentation::Style::Undrawn;
    if (slideTo && widget) {
        slidingPanel(object, box, context, look, *slideTo);
        if (!context.visible) return;  // closed: only its tab shows
        // `slidingPanel` takes `box` by reference and may change it, so the children's flow, set
        // up above from the earlier box, is rebuilt here.
        inner.area = box;
        inner.top = box.y + px(12);
    } else if (widget && look && look->style == Presentation::Style::Screen) {
        inner.top += panel(object, box, context, *look);
    } else if (widget && !undrawn) {
        // The first match wins, so the order ranks the components: an object with both a button
        // and an image is drawn by `button` alone. An undrawn widget skips this chain, yet its
        // children are still visited.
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
    // Authored slots can reserve more cells than there are children. The row count rounds up: 7
    // cells in 3 columns give (7 + 2) / 3 = 3 rows. The lower bounds of 1 avoid a division by zero
    // when there is no grid.
    const int cells = std::max(static_cast<int>(gridded.size()), look ? look->slots : 0);
    const int rows = std::max(1, (cells + columns - 1) / std::max(columns, 1));
    const float gap = px(12);
    const float cellWidth =
        columns > 0 ? (box.width - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns) : 0;
    const float cellHeight = (box.height - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    // Loose widgets first, then the panels beside them, which lie on top.
    const std::vector<std::shared_ptr<SceneObject>> children = inLayoutOrder(object);
    std::vector<SceneObject*> listed;
    for (const auto& child : children)
        if (isListItem(*child)) listed.push_back(child.get());
    for (const auto& child : children) {
        // The first item triggers the whole list, and the check below then skips every item, so
        // none is drawn twice. An item that also has a grid cell leaves that cell empty.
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
            // A widget opens its own flow for its children. Without one the caller's flow is
            // passed on, so the children take rows among this object's siblings.
            visit(*child, widget ? inner : flow, context, nullptr);
        }
    }
}

// The service placeholders: banner strips, the notice, and the interstitial or rewarded-video
// card, which covers the game and takes every press.
void HudLayout::placeholders(Walk& walk, const ServiceOverlay& services) {
    HudFrame& frame = walk.frame;
    const auto w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    // Each banner fills the strip the layout kept free for it.
    const auto strip = [&](float y, float height) {
        const ScreenBox box{w * 0.15f, y, w * 0.7f, height};
        walk.rect(box, {0.95f, 0.95f, 0.95f, 0.92f}, walk.px(10));
        walk.line(box, "Advertisement", height * 0.46f, HudColors::DarkInk, HudAlign::Center, HudTextSource::Shell, {});
    };
    const float below = walk.area.y + walk.area.height;
    if (services.topBanner()) strip(0, walk.area.y);
    if (services.nativeBanner()) strip(below, h - below);
    if (!services.notice().empty()) {
        const ScreenBox box{w * 0.1f, h * 0.66f, w * 0.8f, walk.px(64)};
        walk.rect(box, {0, 0, 0, 0.75f}, walk.px(14));
        walk.paragraph(inset(box, walk.px(6)), services.notice(), walk.px(26), HudColors::Ink, HudTextSource::Shell,
                       {});
    }
    if (!services.modal()) return;
    // Dropping the targets collected so far leaves the widgets under the dimmed screen visible but
    // out of reach of a press.
    frame.targets = {};
    walk.rect({0, 0, w, h}, {0, 0, 0, 0.65f}, 0);
    const ScreenBox card{w / 2 - walk.px(300), h / 2 - walk.px(200), walk.px(600), walk.px(400)};
    walk.rect(card, HudColors::Card, walk.px(26));
    // An empty object reference makes the card absorb presses without triggering anything. It goes
    // in before the controls because `targetAt` takes the last target that contains the point.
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
    // Rounding up keeps the count from reading 0 while time remains: 2.1 s shows as 3. Until the
    // wait is over no claim target exists, only the close control.
    if (const double wait = services.rewardWait(); wait > 0)
        walk.line(upper, "Reward in " + std::to_string(static_cast<int>(std::ceil(wait))) + " s", walk.px(30),
                  HudColors::Ink, HudAlign::Center, HudTextSource::Shell, {});
    else
        control(upper, "Reward earned", OverlayControl::ClaimReward);
    control(lower, "Close", OverlayControl::CloseRewarded);
}

// The feedback shows where it counts, not over the HUD: a glowing ring that grows and fades
// around the score and around the map, where the task points are.
void HudLayout::flashFeedback(Walk& walk, float fade) {
    // Rings are gathered first and drawn afterwards, because drawing adds to the command list that
    // this loop reads.
    std::vector<std::pair<ScreenBox, float>> rings;
    std::set<const SceneObject*> ringed;
    for (const HudCommand& command : walk.frame.commands) {
        const SceneObject* widget = command.widget.get();
        if (!widget || command.kind != HudCommand::Kind::Rect || command.line > 0 || ringed.contains(widget)) continue;
        const Presentation* look = widget->component<Presentation>();
        if (!widget->component<Minimap>() && !(look && look->icon == "score" && widget->component<Text>())) continue;
        ringed.insert(widget);
        rings.emplace_back(command.box, command.radius);
    }
    // The ring starts 4 reference pixels out and ends 14 out: at a fade of 0.5 it stands at 9.
    const float grow = walk.px(4 + 10 * (1 - fade));
    for (const auto& [box, radius] : rings)
        walk.rect(inset(box, -grow), faded(flashColor_, 0.9f * fade), radius + grow, {}, walk.px(5));
}

void HudLayout::followFeedback(Engine& engine, HudFrame& frame) {
    FeedbackChannel& channel = engine.events().feedback;
    // A new engine's earlier feedback is not news to this HUD.
    if (feedbackSource_ != &engine) {
        feedbackSource_ = &engine;
        feedbackSeen_ = channel.published();
    }
    frame.feedback = channel.since(feedbackSeen_);
    // Within one batch the last flashed entry sets the colour, since each overwrites the one
    // before. A notice never flashes: the loop moves on before that check.
    for (const Feedback feedback : frame.feedback) {
        if (isNotice(feedback)) {
            notice_ = "Locked";
            noticeUntil_ = clock_ + HudNoticeSeconds;
            continue;
        }
        if (!isFlashed(feedback)) continue;
        flashColor_ = isSetback(feedback) ? HudColors::Bad : HudColors::Good;
        flashSince_ = clock_;
    }
}

HudFrame HudLayout::layout(Engine& engine, int width, int height, const ServiceOverlay* services,
                           const RenderList* scene) {
    // The first call counts no frames, and neither does an engine whose frame number is behind the
    // last one seen, so time never runs backwards. Laying out the same frame twice adds no time
    // either.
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
    // The banners' strips are kept free: the HUD is laid out, and scaled, between them.
    const float screenScale = std::min(w / reference.x, h / reference.y);
    // The strips are sized by the whole screen's scale because the HUD's own scale depends on what
    // they leave. On a 720 × 1560 screen, a top banner of 100 leaves a height of 1460, so the
    // HUD's scale is 1460 / 1560, about 0.94.
    const float top = services ? services->topBannerHeight() * screenScale : 0;
    const float bottom = services ? services->nativeBannerHeight() * screenScale : 0;
    const ScreenBox area{0, top, w, std::max(1.0f, h - top - bottom)};
    const float scale = std::max(0.01f, std::min(w / reference.x, area.height / reference.y));
    const RenderList taken = scene ? RenderList{} : extractRenderList(engine, 0);
    Walk walk{*this, engine, scene ? *scene : taken, frame, elapsed / HudSlideSeconds, portrait, scale, area};

    // Only the widget subtrees the frame's pass found: the objects above them carry no widget, so
    // they would only have passed the screen's flow and their opacity down. A parent's list items
    // are laid out together where the first of them stands.
    Walk::Flow screen{area, area.y + area.height * 0.12f};
    const std::vector<HudEntry>& entries = walk.scene.hudEntries;
    std::set<const SceneObject*> listedUnder;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        SceneObject* object = entry->object.get();
        if (!object) continue;
        const Walk::Context context{.alpha = entry->alpha};
        SceneObject* parent = object->parent();
        if (!parent || !isListItem(*object)) {
            walk.visit(*object, screen, context, nullptr);
            continue;
        }
        if (!listedUnder.insert(parent).second) continue;
        std::vector<SceneObject*> items;
        // The scan runs to the end of the entries, so siblings are found even when other entries
        // stand between them. The whole list takes the opacity of its first item's entry.
        for (auto item = entry; item != entries.end(); ++item)
            if (SceneObject* next = item->object.get(); next && next->parent() == parent && isListItem(*next))
                items.push_back(next);
        walk.list(items, context);
    }
    // Panels no longer drawn are forgotten.
    std::erase_if(slides_, [&](const auto& slide) { return !walk.slid.contains(slide.first); });

    // The shell's words on top: a notice, a feedback flash, the services.
    followFeedback(engine, frame);
    // The notice comes after the widgets because `freePlace` can only avoid what is already in the
    // frame.
    if (clock_ < noticeUntil_) {
        const ScreenBox pill =
            freePlace(frame, walk.area, {w / 2 - walk.px(170), h * 0.78f, walk.px(340), walk.px(70)});
        walk.rect(pill, {0, 0, 0, 0.75f}, pill.height / 2);
        walk.line(pill, notice_, walk.px(34), HudColors::Ink, HudAlign::Center, HudTextSource::Shell, {});
    }
    // A negative `flashSince_` means that nothing has flashed yet. The fade falls from 1 to 0:
    // 0.15 s in, it is 1 - 0.15 / 0.45, about 0.67.
    if (flashSince_ >= 0 && clock_ - flashSince_ < HudFlashSeconds) {
        const auto fade = static_cast<float>(1 - (clock_ - flashSince_) / HudFlashSeconds);
        flashFeedback(walk, fade);
    }
    if (services) placeholders(walk, *services);
    // This runs after the placeholders so that a modal card's controls are enlarged as well, and
    // the widgets whose targets it dropped are left alone.
    enlargeSmallTargets(frame, minimumTarget_);
    if (!error_.empty()) {
        const ScreenBox card{w * 0.08f, h / 2 - walk.px(110), w * 0.84f, walk.px(220)};
        walk.rect(card, {0.35f, 0.05f, 0.05f, 0.94f}, walk.px(20));
        walk.paragraph(inset(card, walk.px(16)), error_, walk.px(28), HudColors::Ink, HudTextSource::Shell, {});
    }
    return frame;
}

// The search runs from the last target added, which lies on top, to the first. The pointer refers
// into `targets.clicks` and is valid only while that list is unchanged. A hit on a placeholder
// card's own area returns a target with an empty reference, not null.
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

// A name matches the full path or its end after a slash, so "Play" finds "Menu/Play" but not
// "Menu/Replay". The box is that of the first matching command in draw order, which need not span
// the whole widget.
std::optional<ScreenBox> HudFrame::boxOf(const std::string& name) const {
    for (const HudCommand& command : commands) {
        SceneObject* object = command.widget.get();
        if (!object) continue;
        const std::string path = object->path();
        if (path == name || path.ends_with("/" + name)) return command.box;
    }
    return std::nullopt;
}

// Icon glyphs are left out, while the shell's own words are included.
std::vector<std::string> HudFrame::texts() const {
    std::vector<std::string> out;
    for (const HudCommand& command : commands)
        if (command.kind == HudCommand::Kind::Text && !command.icon) out.push_back(command.text);
    return out;
}

}  // namespace velquora
