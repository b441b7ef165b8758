#pragma once
// The preference keys that hold the game's lasting progress, and the names of the scenes (the
// scripts load them, the catalog builds them). Every value in the store is an integer; an
// absent key reads 0.

namespace velquora {

namespace PrefKeys {
inline constexpr const char* Quest = "Quest";            // index of the level the next level scene plays
inline constexpr const char* SavedQuest = "SavedQuest";  // highest unlocked level index
inline constexpr const char* TotalScore = "TotalScore";
inline constexpr const char* Car1 = "car1";              // owned flags of the shop avatars: "car1" … "car8"
inline constexpr const char* Car2 = "car2";
inline constexpr const char* LevelKey = "LevelKey";
inline constexpr const char* PrivacyPolicy = "PrivacyPolicy";
inline constexpr const char* OnBoardMM = "OnBoardMM";    // tested for presence only
inline constexpr const char* OnBoardCr = "OnBoardCr";    // tested for presence only
inline constexpr const char* FreeModeLock = "FreeModeLock";
}  // namespace PrefKeys

namespace SceneNames {
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* LevelSelect = "CrazylevelScene";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* MainScene = "MainScene";
inline constexpr const char* Shop = "Shop";  // the character shop, opened from the main menu
inline constexpr const char* Level = "LevelScene";  // the level scene, which the loading scene adds
inline constexpr const char* StartGame = "StartGame";
inline constexpr const char* Terrain = "Terrain";  // the terrain and its texture changer, apart
}  // namespace SceneNames

}  // namespace velquora
