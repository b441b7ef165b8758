#pragma once
// A serve point, named "Serve" + the dish ordered: shows the dish's picture and, while the
// avatar stands there, the selected-food panel through which the dish is handed over.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class GameManager;
class ShoppingManager;

class ServeMe : public Script<ServeMe> {
public:
    ScriptRef<ShoppingManager> SM;
    ScriptRef<GameManager> GM;
    ObjectRef objPic;  // the picture board; its first material shows the dish

    // The board shows the picture of the dish this point is named after, or none.
    void start() override;
    // The avatar ("Player") inside: the selected-food panel shown, this point remembered.
    void onTriggerStay(const ObjectRef& other) override;
    // The avatar leaving hides the panel; the point stays remembered.
    void onTriggerExit(const ObjectRef& other) override;
};

}  // namespace velquora
