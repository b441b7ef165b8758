#pragma once
// A scene built once more with a log of the fields its builder authored, and the check that
// scenarios, the bot and the window rely on: each field's object is named after the field and
// is the only object of that name.

#include "content/Authoring.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace velquora::testing {

struct NotedScene {
    FieldLog fields;
    GameRun run{createGameEngine()};

    explicit NotedScene(const std::function<void(Scene&, FieldLog&)>& build) {
        run.engine->catalog().add("Noted", [&](Scene& scene) { build(scene, fields); });
        run.engine->launch("Noted");
    }
};

inline void expectEveryFieldHoldsTheOneObjectNamedAfterIt(const NotedScene& scene) {
    ASSERT_FALSE(scene.fields.entries().empty());
    std::map<std::string, int> objectsByName;
    scene.run.engine->forEachObject([&](SceneObject& object) { ++objectsByName[object.name()]; });
    for (const FieldLog::Entry& entry : scene.fields.entries()) {
        const ObjectRef held = entry.holds();
        ASSERT_TRUE(held) << entry.name << " holds nothing";
        EXPECT_EQ(held.name(), entry.name);
        EXPECT_EQ(objectsByName[entry.name], 1) << entry.name;
    }
}

}  // namespace velquora::testing
