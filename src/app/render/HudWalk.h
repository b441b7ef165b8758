#pragma once
// The HUD's layout pass, shared by the files that make it up: HudLayout.cpp (the walk over the
// scenes, the shell's layers on top, the feedback flash), HudDrawing.cpp (drawing primitives and
// fitted text), HudWidgets.cpp (buttons, images, panels, readouts, joysticks, the minimap,
// lists, sliding panels) and HudDishPictures.cpp (the dishes' pictures). Internal to the
// renderer.

#include "app/render/HudIcons.h"
#include "app/render/HudLayout.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velquora {

// What the parts of the layout pass share.
namespace hudwalk {

inline constexpr Vec2 LandscapeReference{1280, 720};
inline constexpr Vec2 PortraitReference{720, 1560};
inline constexpr float MapMetresAcross = 28;
// No text is set smaller than this, in pixels, whatever room it has.
inline constexpr float LegibleText = 11;

std::string utf8(char32_t point);
Color faded(Color color, float alpha);
ScreenBox inset(const ScreenBox& box, float by);
// The open fraction a sliding panel moves toward: open while a flag "open…" is set.
std::optional<float> slideTarget(const Animator& animator);
// Whether the object is a shown text widget listed with its siblings (Presentation::listed).
bool isListItem(const SceneObject& object);
// Whether something shown under `object` draws anything: a button, a text with content, an image
// of a sprite.
bool holdsContent(const SceneObject& object);
// The scene's object named `name`, searched depth first from its roots.
SceneObject* findNamed(SceneObject& object, std::string_view name);
// The object named `name` in `scene`, or null.
SceneObject* findInScene(Scene& scene, std::string_view name);
// `caption` with each "{name}" replaced by the content of that object's text widget.
std::string withTexts(const std::string& caption, Scene& scene);
// The loudness of the nearest audio source at or above `object`; 1 when there is none.
float audibleAbove(SceneObject* object);

// Whether every word of `text` fits a line of `width` whole at `size`, so that shrinking the
// text is preferred to breaking a word.
bool wordsFitWhole(const HudFont& font, const std::string& text, float size, float width);

}  // namespace hudwalk

// One layout pass over the scenes.
struct HudLayout::Walk {
    HudLayout& hud;
    Engine& engine;
    const RenderList& scene;  // the frame's shared pass over the objects
    HudFrame& frame;
    double slideStep;
    bool portrait;
    float scale;
    // Where the widgets are laid out: the screen less the banners' strips.
    ScreenBox area;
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

    ScreenBox placeOf(const ScreenRect& rect) const;

    const ScreenRect* authoredPlace(const Presentation* look) const;

    ScreenBox nextRow(Flow& flow) const;

    // --- Drawing primitives ---

    void rect(const ScreenBox& box, Color color, float radius, const ObjectRef& widget = {}, float outline = 0);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    void line(const ScreenBox& box, const std::string& text, float size, Color color, HudAlign align,
              HudTextSource source, const ObjectRef& widget, bool iconFace = false);

    // A text fitted into `box`: as large as `size`, down to half of it (further, to the legible
    // minimum, only to keep a word whole), wrapped to its width.
    void paragraph(const ScreenBox& box, const std::string& text, float size, Color color, HudTextSource source,
                   const ObjectRef& widget, HudAlign align = HudAlign::Center);

    // A paragraph that, unless `context` lies on a card already, gets a dim backdrop hugging
    // its lines so that it reads over the 3D view.
    void legibleParagraph(const ScreenBox& box, const std::string& text, float size, const Context& context,
                          HudTextSource source, const ObjectRef& widget);

    // The icon's glyph, or its fallback word when the icon face is missing.
    void icon(const ScreenBox& box, std::string_view name, float size, Color color, const ObjectRef& widget);

    // A dish's picture, drawn from shapes in `box`.
    void dishPicture(const ScreenBox& box, std::string_view dish);

    // --- Widgets ---

    std::string iconOf(SceneObject& object, const Presentation* look) const;

    void button(SceneObject& object, const ScreenBox& box, const Context& context, const Presentation* look);

    void buttonFace(SceneObject& object, const ScreenBox& box, const Context& context, const Presentation* look,
                    const std::string& iconName);

    void image(SceneObject& object, const ScreenBox& box, const Context& context, const Presentation* look);

    // A panel: a card with its title and message, a bubble, or a screen's backdrop and title.
    float panel(SceneObject& object, const ScreenBox& box, Context& context, const Presentation& look);

    // A text widget, with its icon before it when it has one (a score, a countdown).
    void readout(SceneObject& object, const ScreenBox& box, const Context& context, const Text& text,
                 const Presentation* look);

    void joystick(SceneObject& object, const ScreenBox* placed, const Context& context);

    void minimap(SceneObject& object, const ScreenBox& box, const Context& context);

    // --- The walk ---

    void visit(SceneObject& object, Flow& flow, Context context, const ScreenBox* slot);

    // Text widgets one under the other in the first one's place, at one size that fits them all,
    // on a backdrop that grows from the place's anchored edge; the newest, last, in full ink.
    void list(const std::vector<SceneObject*>& items, const Context& context);

    // A panel that slides in from its side of the screen as it opens, its tab (the button that
    // opens and closes it) at its inner edge.
    void slidingPanel(SceneObject& object, ScreenBox& box, Context& context, const Presentation* look, float target);
};

}  // namespace velquora
