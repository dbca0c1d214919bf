/*
 * Calls handlers in subscription order and tolerates changes they make meanwhile. Unsubscribe
 * marks an entry with token 0; erasing waits until depth_ is 0, so indexes in running and nested
 * Invoke calls stay valid.
 */
#include "engine/core/event.h"

#include <algorithm>

namespace engine {

Event::Token Event::Subscribe(std::function<void()> handler) {
    Token t = next_++;
    handlers_.push_back({t, std::move(handler)});
    return t;
}

void Event::Unsubscribe(Token token) {
    for (auto& e : handlers_) {
        if (e.token == token) {
            e.token = 0;
            dirty_ = true;
        }
    }
    if (depth_ == 0 && dirty_) {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
        dirty_ = false;
    }
}

void Event::Invoke() {
    ++depth_;
    // Only handlers present when raised are called; index loop survives appends.
    const size_t n = handlers_.size();
    // The second bound matters when a handler calls Clear, which empties the vector at once.
    for (size_t i = 0; i < n && i < handlers_.size(); ++i) {
        if (handlers_[i].token == 0) continue;
        auto fn = handlers_[i].fn;  // the handler may unsubscribe itself
        fn();
    }
    if (--depth_ == 0 && dirty_) {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
        dirty_ = false;
    }
}

size_t Event::Count() const {
    return std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.token != 0; });
}

}  // namespace engine
