#pragma once
// The constants that identify the game: its package, its full name and its publisher page.

namespace velquora {

struct Constants {
    static constexpr const char* PACKAGE_NAME = "com.brindlex.velquora";
    static constexpr const char* GAME_FULLNAME = "Velquora";
    static constexpr const char* MORE_APPS_URL = "market://search?q=pub: Brindlex Games";
};

}  // namespace velquora
