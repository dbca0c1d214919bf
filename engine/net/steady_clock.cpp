/*
 * Reads the standard steady clock as seconds in a double, through one shared instance created on
 * first use.
 */
#include "engine/net/steady_clock.h"

#include <chrono>

namespace engine {

double MachineSteadyClock::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const MachineSteadyClock& MachineSteadyClock::Get() {
    static const MachineSteadyClock clock;
    return clock;
}

}  // namespace engine
