#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/resources.h"
#include "engine/locale/localization.h"

namespace engine {

// A reference to an asset that differs by language. The text tables hold, under the
// reference's key, the resource path of the current language's asset; listeners receive the
// asset when they subscribe and again whenever the language changes. A key the table lacks
// loads the asset of the key itself as a path.
template <class T>
class LocalizedAsset {
public:
    using Listener = std::function<void(const std::shared_ptr<T>&)>;
    using Token = unsigned;

    LocalizedAsset() = default;
    explicit LocalizedAsset(std::string key) : key_(std::move(key)) {}
    ~LocalizedAsset() {
        if (subscribedTo_) subscribedTo_->Unsubscribe(localeToken_);
    }
    LocalizedAsset(const LocalizedAsset&) = delete;
    LocalizedAsset& operator=(const LocalizedAsset&) = delete;

    void SetKey(std::string key) {
        key_ = std::move(key);
        Notify();
    }
    const std::string& key() const { return key_; }
    // The current language's resource path.
    std::string Path() const { return Localization::Get().Get(key_); }
    std::shared_ptr<T> LoadAsset() const { return key_.empty() ? nullptr : Resources::Load<T>(Path()); }

    Token Subscribe(Listener listener) {
        if (!subscribedTo_) {
            subscribedTo_ = &Localization::Get();
            localeToken_ = subscribedTo_->Subscribe([this] { Notify(); });
        }
        listeners_.emplace_back(next_, std::move(listener));
        listeners_.back().second(LoadAsset());
        return next_++;
    }
    void Unsubscribe(Token token) {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
        if (listeners_.empty() && subscribedTo_) {
            subscribedTo_->Unsubscribe(localeToken_);
            subscribedTo_ = nullptr;
        }
    }
    size_t listenerCount() const { return listeners_.size(); }

private:
    void Notify() {
        if (listeners_.empty()) return;
        const std::shared_ptr<T> asset = LoadAsset();
        for (auto& entry : std::vector(listeners_)) entry.second(asset);
    }

    std::string key_;
    std::vector<std::pair<Token, Listener>> listeners_;
    Token next_ = 1;
    Localization::Token localeToken_ = 0;
    Localization* subscribedTo_ = nullptr;
};

}  // namespace engine
