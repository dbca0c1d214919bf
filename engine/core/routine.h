/*
 * Defines the coroutine type behind routines and the values they can co_await. Calling a routine
 * function makes a suspended coroutine owned by a move-only Routine; the runtime takes the handle
 * with Release, resumes it and later destroys it. In between, the promise carries what the routine
 * waits for, written by await_transform and read by the runtime.
 */
#pragma once
#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Routine;

// What a suspended routine waits for.
struct NextFrame {};
struct WaitForSeconds { float seconds; };       // scaled game time; holds while time scale is 0
struct WaitForRealSeconds { float seconds; };   // unscaled time
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

// Lets a routine await a shared_ptr to anything with a const IsDone, such as AsyncOperation,
// without a common base class.
template <class T>
concept Completable = requires(const T& t) { { t.IsDone() } -> std::convertible_to<bool>; };

// Identifies a running routine so that it can be stopped or awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(unsigned id) : id_(id) {}
    unsigned id() const { return id_; }
    // Id 0 counts as done, so awaiting the handle of a routine that never started does not block.
    bool IsDone() const;
    explicit operator bool() const { return id_ != 0; }

private:
    unsigned id_ = 0;
};

// A routine that waits across frames: a coroutine resumed by the runtime after the frame's
// per-frame hooks. Start one with Component::StartRoutine.
class Routine {
public:
    enum class Wait { None, Frame, Scaled, Real, Until, Routine };

    struct promise_type {
        Wait wait = Wait::None;
        double deadline = 0;
        long suspendFrame = 0;
        std::function<bool()> condition;
        unsigned waitRoutine = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the coroutine frame alive, so the runtime can still ask
        // done() and must destroy the handle itself.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Suspend {
            // True skips the suspension altogether, which is how awaiting a finished routine costs
            // no frame.
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForRealSeconds w);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(WaitWhile w);
        Suspend await_transform(Routine child);
        Suspend await_transform(RoutineHandle other);
        template <Completable T>
        Suspend await_transform(std::shared_ptr<T> op) {
            // The lambda's copy of the pointer keeps the operation alive for as long as the
            // routine waits on it.
            return await_transform(WaitUntil{[op] { return bool(op->IsDone()); }});
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); h_ = o.h_; o.h_ = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Gives up ownership: the caller must destroy the handle, since the destructor now finds it
    // empty.
    Handle Release() { Handle h = h_; h_ = {}; return h; }

private:
    void Reset() { if (h_) h_.destroy(); h_ = {}; }
    Handle h_;
};

}  // namespace engine
