#pragma once
// What the game wants the player to notice, published by the scripts for the front ends (the
// HUD's flash, the sound cues). Never traced: publishing changes no run's trace, and nothing
// in the game reads it back.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace velquora {

enum class Feedback {
    TaskDone,      // a task point done (a checkpoint reached, the washroom shown, …)
    Announcement,  // the seat-belt announcement made
    CaptainCall,   // the captain's call answered
    Parachute,     // a parachute taken up or handed over
    OrderTaken,    // a passenger's order confirmed
    DishServed,    // the right dish served
    WrongDish,     // a dish the passenger did not order
    Win,           // the level won
    TimeUp,        // the level's time ran out
    LevelLocked,   // a level chosen that is still locked
    DoorMoved,     // a door sliding open or shut: heard, not flashed
};

// Whether the player is told of a setback rather than a success.
constexpr bool isSetback(Feedback feedback) { return feedback == Feedback::WrongDish || feedback == Feedback::TimeUp; }
// Whether it is only a notice to read (a locked level), with no flash or cue.
constexpr bool isNotice(Feedback feedback) { return feedback == Feedback::LevelLocked; }
// Whether the HUD flashes it: not a notice, nor what is only heard.
constexpr bool isFlashed(Feedback feedback) { return !isNotice(feedback) && feedback != Feedback::DoorMoved; }

// The feedback of a program run, read by any number of front ends, each at its own pace.
class FeedbackChannel {
public:
    // How many of the latest items a reader that fell behind still finds.
    static constexpr std::size_t Kept = 64;

    void publish(Feedback feedback) {
        recent_.push_back(feedback);
        if (recent_.size() > Kept) recent_.pop_front();
        ++published_;
    }
    // How many items were published since the engine was made.
    std::uint64_t published() const { return published_; }
    // The items published after the first `seen`, oldest first (at most the last Kept); `seen`
    // then counts every item published. A `seen` beyond the count (a reader of another run)
    // reads nothing and starts over at the count.
    std::vector<Feedback> since(std::uint64_t& seen) const {
        const std::uint64_t fresh = seen < published_ ? published_ - seen : 0;
        seen = published_;
        const std::size_t kept = fresh < recent_.size() ? static_cast<std::size_t>(fresh) : recent_.size();
        return {recent_.end() - static_cast<std::ptrdiff_t>(kept), recent_.end()};
    }

private:
    std::deque<Feedback> recent_;
    std::uint64_t published_ = 0;
};

}  // namespace velquora
