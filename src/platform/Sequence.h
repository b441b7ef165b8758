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

#include <coroutine>
#include <exception>

namespace velquora {

class Engine;
class ScriptBase;
struct SequenceState;

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;  // set by the engine before the first step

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

// What a suspended sequence waits for; owned by the engine.
struct SequenceState {
    enum class Wait { None, Seconds, NextFrame, Flag };

    Engine* engine = nullptr;
    ScriptBase* owner = nullptr;  // the engine stops a sequence before its owner goes away
    Sequence::Handle handle;
    Wait wait = Wait::None;
    double seconds = 0;
    long startFrame = 0;
    double startGameTime = 0;
    const bool* flag = nullptr;  // owned by the awaiting frame
    bool running = false;
    bool stopped = false;
};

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

// Awaiters stay trivially destructible: the compiler in use mishandles awaiter temporaries
// that own resources across a suspension.
struct FlagAwaiter {
    const bool* flag;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the first sequence phase in which at least `seconds` of scaled game time have
// passed in the frames after this one (never in this frame).
inline SecondsAwaiter wait(double seconds) { return {seconds}; }
// Resumes in the next frame's sequence phase.
inline NextFrameAwaiter nextFrame() { return {}; }
// Resumes in the first later sequence phase in which `*flag` is set. The flag must outlive
// the wait; awaiting a SceneLoad held by the sequence does this.
inline FlagAwaiter waitForFlag(const bool* flag) { return {flag}; }

}  // namespace velquora
