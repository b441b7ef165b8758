#pragma once
// The constants that identify the game: its package, its full name and its publisher page, and
// the two store pages that end in the package name.

#include <string>

namespace velquora {

struct Constants {
    static constexpr const char* PACKAGE_NAME = "com.brindlex.velquora";
    static constexpr const char* GAME_FULLNAME = "Velquora";
    static constexpr const char* MORE_APPS_URL = "market://search?q=pub: Brindlex Games";
    // The store app's page of an app: followed by PACKAGE_NAME.
    static constexpr const char* MARKET_PAGE_URL = "market://details?id=";
    // The store's web page of an app, for texts read outside the store app: followed by
    // PACKAGE_NAME, so its `id` parameter comes last.
    static constexpr const char* STORE_WEB_PAGE_URL = "https://play.google.com/store/apps/details?id=";

    // The game's own page in the store app, where the rate buttons lead.
    static std::string marketPage() { return std::string(MARKET_PAGE_URL) + PACKAGE_NAME; }
};

}  // namespace velquora
