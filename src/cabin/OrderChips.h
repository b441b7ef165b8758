#pragma once
// An order point: a passenger who states an order when the avatar walks up. The object's name
// is the dish ordered, or "Nothing".

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class GameManager;
class ShoppingManager;

class OrderChips : public Script<OrderChips> {
public:
    ScriptRef<GameManager> GM;
    ScriptRef<ShoppingManager> SM;

    // The avatar ("Player") makes this the order being taken: the line in the speech box, the
    // dish on the order list, the order panel open with its confirm button. Walking back in
    // while that order is being taken leaves the order as it is, its panel open on screen.
    void onTriggerEnter(const ObjectRef& other) override;

    // This point's own confirm: closes the order, shows the next task (not where the level
    // says so) and removes the point, without counting the order or making a serve point.
    void OrderOk();

private:
    // The speech box, the order panel (toggled, or else opened only if closed) and its confirm.
    void showOrderPanel(bool toggle);

    bool beingTaken_ = false;  // entered once; the point lives until a confirm removes it
};

}  // namespace velquora
