#pragma once
// The galley zone: shows the menu panel while the avatar is inside and, once per level, a
// hint to open it.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class GameManager;

class FoodKitchen : public Script<FoodKitchen> {
public:
    ScriptRef<GameManager> GM;
    int count = 0;  // physics steps the avatar has spent inside, over all visits

    void start() override;
    // Every physics step the avatar ("Player") is inside; the hint comes on the second step of
    // the first visit.
    void onTriggerStay(const ObjectRef& other) override;
    // The avatar leaving takes the menu panel and the speech box away.
    void onTriggerExit(const ObjectRef& other) override;
};

}  // namespace velquora
