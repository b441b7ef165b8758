#pragma once
// The sound of every clip the game names: one authored recipe per clip, in one table, and the
// cues the game's feedback is heard as.

#include "app/audio/Synth.h"

#include <string_view>
#include <vector>

namespace velquora::audio {

struct Recipe {
    std::string_view clip;
    std::string_view character;  // what a player hears, in a few words
    float seconds = 0;           // the rendered length
    std::vector<Layer> layers;
};

// Every clip's recipe, in the table's order.
const std::vector<Recipe>& recipes();
// The recipe of `clip`; null for a clip the table does not know.
const Recipe* recipeFor(std::string_view clip);
// `recipe` at `rate` samples per second: exactly its stated length, not yet limited.
std::vector<float> render(const Recipe& recipe, int rate);

// What the game wants the player to notice, each heard as its clip.
enum class SoundCue {
    TaskDone,
    OrderTaken,
    DishServed,
    WrongDish,
    Win,
    Fail,
    TimeUp,
    CaptainCall,
    Announcement,
    Parachute,
    Door
};
std::string_view clipOf(SoundCue cue);

// The step of a walking or running avatar.
inline constexpr std::string_view FootstepClip = "footstep";

}  // namespace velquora::audio
