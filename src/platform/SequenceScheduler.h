#pragma once
// The engine's timed sequences: which are alive, what each waits for, and their resumption in
// the sequence phase of a frame, in start order. The engine owns one and drives it; scripts
// reach it through ScriptBase::startSequence.

#include "platform/Sequence.h"
#include "platform/WakeQueue.h"

#include <cstdint>
#include <vector>

namespace velquora {

class Engine;
class ScriptBase;

class SequenceScheduler {
public:
    // Seconds: a timed wait is over once this little short of its length (summed frame times
    // must never add a frame).
    static constexpr double WaitTolerance = 1e-6;

    SequenceScheduler() = default;
    ~SequenceScheduler() { destroyAll(); }
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Takes the coroutine for `owner`, whose object is shown, and runs its first step now.
    void start(ScriptBase& owner, Sequence::Handle handle, Engine& engine);
    // Stops every sequence `owner` has: none resumes again; one running now ends at its next wait.
    void stopAllOf(ScriptBase& owner);
    // The sequence phase of frame `frame` at `gameTime` seconds of scaled game time: every
    // sequence due then resumes, in start order. What is due is settled before any resumes.
    void resumeDue(long frame, double gameTime);
    // Destroys every live frame at once, without resuming it (the program run ends).
    void destroyAll();

private:
    struct PlainWait {
        std::uint64_t ticket;
        SequenceState* state;
        std::uint32_t slot;
    };
    struct DueSequence {
        std::uint64_t startOrder;
        std::uint64_t ticket;
        SequenceState* state;
        std::uint32_t slot;
    };

    void resume(SequenceState& state);
    // Files a suspended sequence under what it now waits for.
    void queueWait(SequenceState& state);
    void end(SequenceState& state);
    bool waiting(std::uint64_t ticket, std::uint32_t slot) const { return waitTickets_[slot] == ticket; }

    // The live sequences by slot, and the ticket of the wait each is in: a queue entry whose
    // ticket is no longer its slot's is stale, and its state (in a frame since freed, perhaps)
    // is not read. A slot is reused once its sequence ends.
    std::vector<SequenceState*> live_;
    std::vector<std::uint64_t> waitTickets_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t nextStartOrder_ = 1;
    std::uint64_t nextTicket_ = 1;
    WakeQueue timedWaits_;
    std::vector<PlainWait> nextFrameWaits_;
    std::vector<PlainWait> sceneLoadWaits_;
    std::vector<DueSequence> due_;
    std::vector<DueSequence> dueScratch_;
};

}  // namespace velquora
