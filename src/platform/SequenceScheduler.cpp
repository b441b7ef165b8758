#include "platform/SequenceScheduler.h"

#include "platform/Script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace velquora {

namespace {

// The game time from which a wait of `seconds` begun at `startGameTime` may be due: slightly
// before the exact test (elapsed >= seconds - tolerance) can pass, never after. Never for NaN.
double wakeTime(double startGameTime, double seconds) {
    const double threshold = seconds - SequenceScheduler::WaitTolerance;
    const double wake = startGameTime + threshold - (std::abs(startGameTime) + std::abs(threshold)) * 1e-12;
    return std::isnan(wake) ? std::numeric_limits<double>::infinity() : wake;
}

// Sorts by start order: a radix sort by bytes of the order past the smallest, which beats
// comparisons on the thousand or so sequences a frame can bring due together.
template <class Due>
void sortByStartOrder(std::vector<Due>& due, std::vector<Due>& scratch) {
    if (due.size() < 64) {
        std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.startOrder < b.startOrder; });
        return;
    }
    const auto [least, most] = std::minmax_element(
        due.begin(), due.end(), [](const Due& a, const Due& b) { return a.startOrder < b.startOrder; });
    const std::uint64_t base = least->startOrder;
    const std::uint64_t span = most->startOrder - base;
    scratch.resize(due.size());
    for (unsigned shift = 0; shift < 64 && (span >> shift) != 0; shift += 8) {
        std::size_t starts[257] = {};
        for (const Due& entry : due) ++starts[((entry.startOrder - base) >> shift & 0xff) + 1];
        for (std::size_t digit = 1; digit < 257; ++digit) starts[digit] += starts[digit - 1];
        for (const Due& entry : due) scratch[starts[(entry.startOrder - base) >> shift & 0xff]++] = entry;
        due.swap(scratch);
    }
}

}  // namespace

void SequenceScheduler::start(ScriptBase& owner, Sequence::Handle handle, Engine& engine) {
    SequenceState& state = handle.promise().state;
    state.engine = &engine;
    state.owner = &owner;
    state.handle = handle;
    state.startOrder = nextStartOrder_++;
    if (freeSlots_.empty()) {
        state.slot = static_cast<std::uint32_t>(live_.size());
        live_.push_back(&state);
        waitTickets_.push_back(0);
    } else {
        state.slot = freeSlots_.back();
        freeSlots_.pop_back();
        live_[state.slot] = &state;
    }
    state.nextOfOwner = owner.sequences_;
    if (owner.sequences_) owner.sequences_->previousOfOwner = &state;
    owner.sequences_ = &state;
    resume(state);
}

void SequenceScheduler::stopAllOf(ScriptBase& owner) {
    for (SequenceState* state = owner.sequences_; state;) {
        SequenceState* const next = state->nextOfOwner;
        state->stopped = true;
        if (!state->running) end(*state);
        state = next;
    }
}

void SequenceScheduler::destroyAll() {
    for (SequenceState*& state : live_) {
        if (!state) continue;
        state->owner->sequences_ = nullptr;
        std::exchange(state, nullptr)->handle.destroy();
    }
}

void SequenceScheduler::resumeDue(long frame, double gameTime) {
    // A resumed step changes no other sequence's wait, and sequences started or waiting anew in
    // this phase wait for a later frame.
    due_.clear();
    timedWaits_.takeDue(gameTime, [this](const WakeQueue::Entry& entry) {
        due_.push_back({entry.startOrder, entry.ticket, entry.state, entry.slot});
    });
    auto collect = [&](std::vector<PlainWait>& waits, auto ready) {
        std::erase_if(waits, [&](const PlainWait& wait) {
            if (!waiting(wait.ticket, wait.slot)) return true;
            const SequenceState& state = *wait.state;
            if (frame <= state.startFrame || !ready(state)) return false;
            due_.push_back({state.startOrder, wait.ticket, wait.state, wait.slot});
            return true;
        });
    };
    collect(nextFrameWaits_, [](const SequenceState&) { return true; });
    collect(sceneLoadWaits_, [](const SequenceState& state) { return state.flag && *state.flag; });

    sortByStartOrder(due_, dueScratch_);
    // The frames due lie apart in memory: fetch each some turns ahead, the state and the lines
    // after it that the sequence's own variables take, with its wait ticket.
    constexpr std::size_t Ahead = 8;
    const std::size_t count = due_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + Ahead < count) {
            const char* frame = reinterpret_cast<const char*>(due_[i + Ahead].state);
            __builtin_prefetch(frame);
            __builtin_prefetch(frame + 64);
            __builtin_prefetch(frame + 128);
            __builtin_prefetch(&waitTickets_[due_[i + Ahead].slot]);
        }
        const DueSequence& due = due_[i];
        // An earlier one may have stopped this one, whose slot may then serve a new sequence.
        if (!waiting(due.ticket, due.slot)) continue;
        SequenceState& state = *due.state;
        // A timed wait comes up a little early; the exact test of elapsed time decides.
        if (state.wait == SequenceState::Wait::Seconds &&
            (frame <= state.startFrame || !(gameTime - state.startGameTime >= state.seconds - WaitTolerance))) {
            timedWaits_.push(
                {wakeTime(state.startGameTime, state.seconds), state.startOrder, due.ticket, &state, due.slot});
            continue;
        }
        resume(state);
    }
}

void SequenceScheduler::resume(SequenceState& state) {
    state.wait = SequenceState::Wait::None;
    state.flag.reset();
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.handle.done() || state.stopped)
        end(state);
    else
        queueWait(state);
}

void SequenceScheduler::queueWait(SequenceState& state) {
    const std::uint64_t ticket = nextTicket_++;
    waitTickets_[state.slot] = ticket;
    switch (state.wait) {
        case SequenceState::Wait::Seconds:
            timedWaits_.push(
                {wakeTime(state.startGameTime, state.seconds), state.startOrder, ticket, &state, state.slot});
            break;
        case SequenceState::Wait::NextFrame:
            nextFrameWaits_.push_back({ticket, &state, state.slot});
            break;
        case SequenceState::Wait::Flag:
            sceneLoadWaits_.push_back({ticket, &state, state.slot});
            break;
        case SequenceState::Wait::None:
            break;  // waits for nothing the engine knows: never resumes
    }
}

void SequenceScheduler::end(SequenceState& state) {
    if (state.previousOfOwner)
        state.previousOfOwner->nextOfOwner = state.nextOfOwner;
    else
        state.owner->sequences_ = state.nextOfOwner;
    if (state.nextOfOwner) state.nextOfOwner->previousOfOwner = state.previousOfOwner;
    waitTickets_[state.slot] = 0;
    live_[state.slot] = nullptr;
    freeSlots_.push_back(state.slot);
    state.handle.destroy();  // the state goes with its frame
}

}  // namespace velquora
