#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Listener list of a UI control. Listeners run in the order they were added. One removed while
// the event runs is skipped if its turn has not come; one added runs from the next raise on.
template <class... Args>
class UIEvent {
public:
    using Token = unsigned;
    using Listener = std::function<void(Args...)>;

    Token AddListener(Listener listener) {
        Token t = next_++;
        listeners_.push_back({t, std::make_shared<Listener>(std::move(listener))});
        return t;
    }

    void RemoveListener(Token token) {
        for (auto& l : listeners_)
            if (l.token == token) l.token = 0;
        Compact();
    }

    void RemoveAllListeners() {
        for (auto& l : listeners_) l.token = 0;
        Compact();
    }

    size_t listenerCount() const {
        return size_t(std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.token != 0; }));
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            if (listeners_[i].token == 0) continue;
            std::shared_ptr<Listener> fn = listeners_[i].fn;  // keeps it alive if it removes itself
            (*fn)(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Listener> fn;
    };
    void Compact() {
        if (depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; });
    }

    std::vector<Entry> listeners_;
    Token next_ = 1;
    int depth_ = 0;
};

}  // namespace engine
