#pragma once
#include <functional>
#include <vector>

namespace engine {

// Parameterless multicast event. Handlers run synchronously in subscription order; a handler
// may subscribe or unsubscribe others (or itself) while the event is being raised.
class Event {
public:
    using Token = unsigned;
    Token Subscribe(std::function<void()> handler);
    void Unsubscribe(Token token);
    void Invoke();
    void Clear() { handlers_.clear(); }
    size_t Count() const;

private:
    struct Entry { Token token; std::function<void()> fn; };
    std::vector<Entry> handlers_;
    Token next_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
