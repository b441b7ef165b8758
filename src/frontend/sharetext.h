#pragma once
// The share button's script: a plain-text share request about the game.

#include "frontend/Constants.h"
#include "platform/Script.h"

#include <string>

namespace velquora {

class sharetext : public Script<sharetext> {
public:
    std::string subject = Constants::GAME_FULLNAME;
    // Ends with the store's web page of the game (Constants::STORE_WEB_PAGE_URL).
    std::string body = std::string("PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK ") +
                       Constants::STORE_WEB_PAGE_URL + Constants::PACKAGE_NAME;

    // Hands `subject` and `body` to the phone's share mechanism as "text/plain".
    void shareText();
};

}  // namespace velquora
