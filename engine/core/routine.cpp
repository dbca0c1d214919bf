/*
 * Turns each co_await in a routine into a record on its promise: the kind of wait plus a deadline,
 * a condition or a routine id. The overloads only fill in that record; the runtime reads it in
 * WaitFinished and decides when to resume. Suspending needs a current runtime, whose frame count
 * is sampled at the await.
 */
#include "engine/core/routine.h"

#include <cstdio>
#include <exception>

#include "engine/core/runtime.h"

namespace engine {

using Promise = Routine::promise_type;

bool RoutineHandle::IsDone() const { return id_ == 0 || !Runtime::Current().IsRoutineRunning(id_); }

void Promise::unhandled_exception() {
    // A routine that throws is a programming error; fail loudly rather than resume garbage.
    std::fputs("routine: unhandled exception\n", stderr);
    std::terminate();
}

namespace {
Promise::Suspend Suspended(Promise& p, Routine::Wait w) {
    p.wait = w;
    // Lets WaitFinished hold the routine back for the rest of this frame; waits on another routine
    // are exempt from that.
    p.suspendFrame = Runtime::Current().frameCount();
    return {};
}
}  // namespace

Promise::Suspend Promise::await_transform(NextFrame) { return Suspended(*this, Wait::Frame); }

Promise::Suspend Promise::await_transform(WaitForSeconds w) {
    deadline = Runtime::Current().time() + double(w.seconds);
    return Suspended(*this, Wait::Scaled);
}

Promise::Suspend Promise::await_transform(WaitForRealSeconds w) {
    deadline = Runtime::Current().unscaledTime() + double(w.seconds);
    return Suspended(*this, Wait::Real);
}

Promise::Suspend Promise::await_transform(WaitUntil w) {
    condition = std::move(w.condition);
    return Suspended(*this, Wait::Until);
}

Promise::Suspend Promise::await_transform(WaitWhile w) {
    condition = [c = std::move(w.condition)] { return !c(); };
    return Suspended(*this, Wait::Until);
}

// The child runs to its first suspension inside this call. If it finishes there, its handle is
// already done and the parent carries on without suspending.
Promise::Suspend Promise::await_transform(Routine child) {
    RoutineHandle h = Runtime::Current().StartChildRoutine(std::move(child));
    return await_transform(h);
}

Promise::Suspend Promise::await_transform(RoutineHandle other) {
    if (other.IsDone()) return {true};
    waitRoutine = other.id();
    return Suspended(*this, Wait::Routine);
}

}  // namespace engine
