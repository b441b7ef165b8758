/*
 * Matches the object's name against the level controller's food pictures once at start, then links
 * the player's presence to the serving panel. While the player stays, SM->temp is set to this
 * object, which ShoppingManager compares with the pressed tray item.
 */
#include "cabin/ServeMe.h"

#include "cabin/ShoppingManager.h"
#include "levelplay/GameManager.h"
#include "levelplay/Tags.h"

#include <vector>

namespace velquora {

void ServeMe::start() {
    const RendererRef board = objPic.renderer();
    // Cleared first, so a name without a matching picture leaves the board empty.
    board.setMainTexture({});
    const std::string name = gameObject().name();
    const std::vector<GameManager::FoodPic> pictures = GM->MyObj;
    for (const GameManager::FoodPic& picture : pictures) {
        // A picture named "Tea" matches the object "ServeTea"; the first match wins.
        if ("Serve" + picture.name != name) continue;
        board.setMainTexture(picture.foodpics);
        break;
    }
}

void ServeMe::onTriggerStay(const ObjectRef& other) {
    if (!other.compareTag(Tags::Player)) return;
    GM->openSelectedBtn.show();
    SM->temp = gameObject();
}

void ServeMe::onTriggerExit(const ObjectRef& other) {
    if (!other.compareTag(Tags::Player)) return;
    GM->openSelectedBtn.hide();
}

}  // namespace velquora
