#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/locale/field_source.h"
#include "engine/locale/localization.h"

namespace engine {

// A reference to one localisation entry with its placeholder arguments. Listeners hear the
// translated text when they subscribe, whenever the arguments are refreshed and whenever the
// language changes.
class LocalizedString {
public:
    using Listener = std::function<void(const std::string&)>;
    using Token = unsigned;

    LocalizedString() = default;
    explicit LocalizedString(std::string key) : key_(std::move(key)) {}
    ~LocalizedString();
    LocalizedString(const LocalizedString&) = delete;
    LocalizedString& operator=(const LocalizedString&) = delete;

    void SetKey(std::string key);
    const std::string& key() const { return key_; }
    // The first argument fills named placeholders; it must outlive this string.
    void SetArguments(std::vector<const FieldSource*> arguments);
    std::string GetLocalizedString() const;
    void RefreshString();

    Token Subscribe(Listener listener);
    void Unsubscribe(Token token);
    size_t listenerCount() const { return listeners_.size(); }

private:
    void Notify();
    std::string key_;
    std::vector<const FieldSource*> arguments_;
    std::vector<std::pair<Token, Listener>> listeners_;
    Token next_ = 1;
    Localization::Token localeToken_ = 0;
    Localization* subscribedTo_ = nullptr;
};

}  // namespace engine
