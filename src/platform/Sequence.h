#pragma once
// Timed sequences: coroutines owned by a script that wait in scaled game time.
//
//     Sequence GameManager::MapOff() {
//         co_await wait(0.1);
//         map.hide();
//     }
//     ... startSequence(MapOff());
//
// Starting runs the first step at once, up to the first wait. A sequence frame must hold
// references (ObjectRef, ScriptRef), never raw pointers, across a wait.
//
// Parameters are taken by value: a reference parameter would still refer to the caller's
// object after the first wait, when it may be gone, so a sequence that declares one does not
// compile. The one reference allowed is the script a member sequence runs on (the engine stops
// a sequence before its owner goes away); a free function whose first parameter is a script
// reference counts as such a member. A lambda cannot be a sequence: its captures live in the
// closure, which is not kept alive by the frame.

#include "platform/SequenceFrames.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>

namespace velquora {

class Engine;
class ScriptBase;
class SceneLoad;
// What a suspended sequence waits for. It lives in the sequence's coroutine frame, so resuming
// touches one place in memory; the engine fills it in when it takes the sequence.
struct SequenceState {
    enum class Wait { None, Seconds, NextFrame, Flag };

    std::coroutine_handle<> handle;  // the frame this state lives in
    Wait wait = Wait::None;
    bool running = false;
    bool stopped = false;
    std::uint32_t slot = 0;  // the sequence's entry in the engine's table of live sequences
    long startFrame = 0;
    double startGameTime = 0;
    double seconds = 0;
    ScriptBase* owner = nullptr;  // the engine stops a sequence before its owner goes away
    // The owner's other live sequences, so stopping them costs what it owns.
    SequenceState* previousOfOwner = nullptr;
    SequenceState* nextOfOwner = nullptr;
    // Start order across the program run: due sequences resume in this order.
    std::uint64_t startOrder = 0;
    Engine* engine = nullptr;          // null for a sequence no engine took: it never resumes
    std::shared_ptr<const bool> flag;  // shared with the awaited scene load, so it cannot go first
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceState state;

        static void* operator new(std::size_t size) { return allocateSequenceFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { freeSequenceFrame(frame, size); }

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Scripts report failures through the engine, never by throwing out of a sequence.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the engine, which then owns it.
    Handle release() {
        Handle handle = handle_;
        handle_ = nullptr;
        return handle;
    }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Whether a coroutine whose parameter types are `Params` (as the compiler lists them: first the
// object a member function runs on) may be a sequence. See the rule at the top of this file.
template <class... Params>
inline constexpr bool SequenceParametersAllowed = true;
template <class First, class... Rest>
inline constexpr bool SequenceParametersAllowed<First, Rest...> =
    (!std::is_reference_v<First> ||
     (std::is_lvalue_reference_v<First> && std::is_base_of_v<ScriptBase, std::remove_cvref_t<First>>)) &&
    (!std::is_reference_v<Rest> && ...);

// Awaiters stay trivially destructible: the compiler in use mishandles awaiter temporaries
// that own resources across a suspension.
struct SecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Reads the load only in await_suspend, while the co_await expression's operand keeps it alive;
// there the engine takes its own share of the load's flag.
struct SceneLoadAwaiter {
    const SceneLoad& load;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Completion of an additive scene load; every copy of the handle shares one flag with the
// engine. A sequence waits for it with `co_await load;`, which resumes in the first sequence
// phase after the load completed.
class SceneLoad {
public:
    SceneLoad() : done_(std::make_shared<bool>(false)) {}
    bool isDone() const { return *done_; }
    SceneLoadAwaiter operator co_await() const { return {*this}; }

private:
    friend class Engine;
    friend struct SceneLoadAwaiter;
    std::shared_ptr<bool> done_;
};

// Resumes in the first sequence phase in which at least `seconds` of scaled game time have
// passed in the frames after this one (never in this frame).
inline SecondsAwaiter wait(double seconds) { return {seconds}; }
// Resumes in the next frame's sequence phase.
inline NextFrameAwaiter nextFrame() { return {}; }

}  // namespace velquora

// Every coroutine returning Sequence is checked here, where its parameter types are known.
template <class... Params>
struct std::coroutine_traits<velquora::Sequence, Params...> {
    static_assert(velquora::SequenceParametersAllowed<Params...>,
                  "a timed sequence takes its parameters by value: a reference parameter would dangle after "
                  "the first wait (see platform/Sequence.h)");
    using promise_type = velquora::Sequence::promise_type;
};
