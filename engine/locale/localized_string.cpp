/*
 * Turns a key and its arguments into text and passes it to the listeners. The handler registered
 * with Localization exists only while there are listeners: the first Subscribe adds it and
 * removing the last listener takes it away.
 */
#include "engine/locale/localized_string.h"

#include <algorithm>

namespace engine {

LocalizedString::~LocalizedString() {
    // The registered handler captures this, so it must be gone before the object is.
    if (subscribedTo_) subscribedTo_->Unsubscribe(localeToken_);
}

void LocalizedString::SetKey(std::string key) {
    key_ = std::move(key);
    Notify();
}

// Tells no listener by itself; RefreshString sends out the text with the new arguments.
void LocalizedString::SetArguments(std::vector<const FieldSource*> arguments) {
    arguments_ = std::move(arguments);
}

std::string LocalizedString::GetLocalizedString() const {
    const Localization& loc = Localization::Get();
    // Without a usable first argument the text is returned with its placeholders unfilled.
    if (!arguments_.empty() && arguments_.front()) return loc.Format(key_, *arguments_.front());
    return loc.Get(key_);
}

void LocalizedString::RefreshString() { Notify(); }

LocalizedString::Token LocalizedString::Subscribe(Listener listener) {
    if (!subscribedTo_) {
        subscribedTo_ = &Localization::Get();
        localeToken_ = subscribedTo_->Subscribe([this] { Notify(); });
    }
    Token t = next_++;
    listeners_.emplace_back(t, std::move(listener));
    listeners_.back().second(GetLocalizedString());
    return t;
}

void LocalizedString::Unsubscribe(Token token) {
    std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
    if (listeners_.empty() && subscribedTo_) {
        subscribedTo_->Unsubscribe(localeToken_);
        subscribedTo_ = nullptr;
    }
}

void LocalizedString::Notify() {
    if (listeners_.empty()) return;
    const std::string text = GetLocalizedString();
    // Listeners may subscribe or unsubscribe while being called, which would invalidate iteration
    // over listeners_. One removed midway is still called from this copy.
    auto copy = listeners_;
    for (auto& [token, fn] : copy) fn(text);
}

}  // namespace engine
