// The dishes' pictures on the galley's buttons, drawn from shapes (see HudWalk.h).

#include "app/render/HudWalk.h"

namespace velquora {

using namespace hudwalk;

// A dish's picture, drawn from shapes in `box`.
void HudLayout::Walk::dishPicture(const ScreenBox& box, std::string_view dish) {
    // Shapes are added back to front, so a later part covers an earlier one and the order within a
    // branch matters. A dish that matches no branch adds nothing.
    const float w = box.width, h = box.height, x = box.x, y = box.y;
    // Turns fractions of the box into pixels: in a box of 100 by 100 at (20, 10), at(0.18, 0.30,
    // 0.52, 0.50) gives a place at (38, 40) of 52 by 50.
    const auto at = [&](float fx, float fy, float fw, float fh) {
        return ScreenBox{x + fx * w, y + fy * h, fw * w, fh * h};
    };
    if (dish == "tea") {
        // A china cup on its saucer, the tea bag's string and tag over the rim.
        const Color cup{0.96f, 0.96f, 0.94f, 1};
        rect(at(0.18f, 0.30f, 0.52f, 0.50f), cup, w * 0.10f);
        // The handle is an outline, 0.06 of the width thick. It starts at 0.62, inside the cup
        // that ends at 0.70, so the two join.
        rect(at(0.62f, 0.40f, 0.22f, 0.26f), cup, w * 0.10f, {}, w * 0.06f);
        rect(at(0.22f, 0.32f, 0.44f, 0.12f), {0.78f, 0.45f, 0.16f, 1}, w * 0.04f);
        rect(at(0.10f, 0.80f, 0.68f, 0.07f), cup, w * 0.03f);
        rect(at(0.25f, 0.24f, 0.02f, 0.26f), {0.45f, 0.40f, 0.35f, 1}, 0);
        rect(at(0.19f, 0.48f, 0.14f, 0.12f), {0.95f, 0.76f, 0.19f, 1}, w * 0.02f);
    } else if (dish == "coffee") {
        // A takeaway cup: brown, narrowing to its foot, in a card sleeve under a dark lid.
        const Color paper{0.44f, 0.31f, 0.22f, 1}, sleeve{0.78f, 0.64f, 0.48f, 1}, lid{0.17f, 0.13f, 0.10f, 1};
        const auto band = [&](float top, float bottom, Color color) {
            // Each side moves in by 0.08 of the width between 0.24 and 0.86 of the height. At 0.42
            // that is 0.08 * 0.18 / 0.62, about 0.023, so the sleeve's edges lie exactly on the
            // cup's.
            const float inTop = 0.08f * (top - 0.24f) / 0.62f, inBottom = 0.08f * (bottom - 0.24f) / 0.62f;
            const Vec2 a{x + (0.24f + inTop) * w, y + top * h}, b{x + (0.76f - inTop) * w, y + top * h},
                c{x + (0.76f - inBottom) * w, y + bottom * h}, d{x + (0.24f + inBottom) * w, y + bottom * h};
            // The four-sided band is two triangles that share the diagonal from a to c.
            triangle(a, b, c, color);
            triangle(a, c, d, color);
        };
        band(0.24f, 0.86f, paper);
        band(0.42f, 0.66f, sleeve);
        rect(at(0.20f, 0.15f, 0.60f, 0.10f), lid, h * 0.03f);
        rect(at(0.40f, 0.10f, 0.20f, 0.06f), lid, h * 0.02f);
    } else if (dish == "juice") {
        rect(at(0.30f, 0.18f, 0.40f, 0.68f), {0.85f, 0.93f, 1, 0.9f}, w * 0.06f);
        // Inset by 0.03 at the sides and the foot, and starting well below the rim, so the glass
        // shows around the juice.
        rect(at(0.33f, 0.32f, 0.34f, 0.51f), {1, 0.60f, 0.10f, 1}, w * 0.04f);
        rect(at(0.55f, 0.06f, 0.05f, 0.30f), {0.95f, 0.25f, 0.35f, 1}, w * 0.02f);
    } else if (dish == "burger") {
        // The radius is half the height, which rounds the ends of the bun fully.
        rect(at(0.14f, 0.22f, 0.72f, 0.22f), {0.90f, 0.62f, 0.25f, 1}, h * 0.11f);
        rect(at(0.12f, 0.44f, 0.76f, 0.08f), {0.35f, 0.75f, 0.25f, 1}, h * 0.04f);
        rect(at(0.14f, 0.51f, 0.72f, 0.13f), {0.45f, 0.22f, 0.12f, 1}, h * 0.05f);
        rect(at(0.14f, 0.64f, 0.72f, 0.14f), {0.90f, 0.62f, 0.25f, 1}, h * 0.06f);
    } else if (dish == "pizza") {
        triangle({x + 0.15f * w, y + 0.22f * h}, {x + 0.85f * w, y + 0.22f * h}, {x + 0.5f * w, y + 0.86f * h},
                 {0.98f, 0.78f, 0.30f, 1});
        // Drawn after the slice, the crust covers its straight top edge at 0.22.
        rect(at(0.12f, 0.16f, 0.76f, 0.10f), {0.82f, 0.52f, 0.22f, 1}, h * 0.05f);
        // The radius is half the side, so the toppings are round in a square box.
        for (const Vec2 spot : {Vec2{0.38f, 0.34f}, Vec2{0.58f, 0.38f}, Vec2{0.48f, 0.56f}})
            rect(at(spot.x, spot.y, 0.11f, 0.11f), {0.80f, 0.15f, 0.12f, 1}, w * 0.055f);
    } else if (dish == "sandwich") {
        // Three nested triangles, each smaller than the one before, leave a rim of bread around
        // the green and the pink.
        triangle({x + 0.12f * w, y + 0.78f * h}, {x + 0.88f * w, y + 0.78f * h}, {x + 0.12f * w, y + 0.22f * h},
                 {0.96f, 0.88f, 0.66f, 1});
        triangle({x + 0.17f * w, y + 0.72f * h}, {x + 0.74f * w, y + 0.72f * h}, {x + 0.17f * w, y + 0.33f * h},
                 {0.45f, 0.78f, 0.30f, 1});
        triangle({x + 0.21f * w, y + 0.68f * h}, {x + 0.62f * w, y + 0.68f * h}, {x + 0.21f * w, y + 0.40f * h},
                 {0.95f, 0.55f, 0.55f, 1});
    }
}

}  // namespace velquora
