/*
 * Keeps a list of handlers and calls each in turn, while allowing the handlers themselves to
 * change that list. Removal only marks an entry, and the marked ones are erased once no raise is
 * running, which the nesting depth tells.
 */
#include "engine/locale/change_event.h"

#include <algorithm>

namespace engine {

namespace {
constexpr ChangeEvent::Token kRemoved = 0;
}

ChangeEvent::Token ChangeEvent::Subscribe(std::function<void()> handler) {
    Token token = next_++;
    entries_.push_back({token, std::move(handler)});
    return token;
}

void ChangeEvent::Unsubscribe(Token token) {
    if (token == kRemoved) return;
    for (Entry& e : entries_) {
        if (e.token == token) e.token = kRemoved;
    }
    // Erasing during a raise would shift entries under the index that Invoke is walking with.
    if (depth_ == 0) Compact();
}

void ChangeEvent::Invoke() {
    ++depth_;
    // Index loop: handlers may append entries (and so move them) while we walk.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].token == kRemoved) continue;
        // Called through a copy, because a handler that subscribes can reallocate entries_ and
        // destroy the stored function while it runs.
        std::function<void()> handler = entries_[i].handler;
        handler();
    }
    if (--depth_ == 0) Compact();
}

size_t ChangeEvent::Count() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.token != kRemoved; }));
}

void ChangeEvent::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.token == kRemoved; });
}

}  // namespace engine
