#pragma once
#include <functional>
#include <vector>

namespace engine {

// Parameterless notification list. Handlers run synchronously in subscription order; one may
// subscribe or unsubscribe any handler, itself included, while the list is being raised.
// A handler added during a raise first runs on the next one; one removed is not called again.
class ChangeEvent {
public:
    using Token = unsigned;

    Token Subscribe(std::function<void()> handler);
    // Unknown or already removed tokens are ignored.
    void Unsubscribe(Token token);
    void Invoke();
    size_t Count() const;

private:
    struct Entry {
        Token token;
        std::function<void()> handler;
    };

    void Compact();

    std::vector<Entry> entries_;
    Token next_ = 1;
    int depth_ = 0;
};

}  // namespace engine
