#pragma once
// The HUD's shipped faces, loaded once for the tests that lay screens out.

#include "app/render/HudFont.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velquora::testing {

inline const HudFont& shippedFont() {
    static const HudFont font = [] {
        std::ostringstream warnings;
        HudFont loaded = loadShippedHudFont(warnings);
        EXPECT_EQ(warnings.str(), "") << "the shipped faces load";
        return loaded;
    }();
    return font;
}

}  // namespace velquora::testing
