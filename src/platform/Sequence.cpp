/*
 * Fills in a sequence's state as it suspends; the scheduler reads `wait` once the resumed step
 * returns and queues the sequence accordingly.
 */
#include "platform/Sequence.h"

#include "platform/Engine.h"

namespace velquora {

namespace {
// Records what the sequence waits for; a sequence started outside the engine never resumes.
SequenceState* beginWait(Sequence::Handle handle, SequenceState::Wait wait) {
    SequenceState* state = &handle.promise().state;
    if (!state->engine) return nullptr;
    state->wait = wait;
    // The scheduler resumes only when its frame is greater than this one, so even `wait(0)` skips
    // the current frame.
    state->startFrame = state->engine->frame();
    state->startGameTime = state->engine->gameTime();
    return state;
}
}  // namespace

void SecondsAwaiter::await_suspend(Sequence::Handle handle) const {
    if (SequenceState* state = beginWait(handle, SequenceState::Wait::Seconds)) state->seconds = seconds;
}

void NextFrameAwaiter::await_suspend(Sequence::Handle handle) const {
    beginWait(handle, SequenceState::Wait::NextFrame);
}

void SceneLoadAwaiter::await_suspend(Sequence::Handle handle) const {
    // Copies the shared pointer, since the awaiter itself holds just a reference to the load.
    if (SequenceState* state = beginWait(handle, SequenceState::Wait::Flag)) state->flag = load.done_;
}

}  // namespace velquora
