#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/ref.h"

namespace engine {

class Component;

// The phone's in-game rating dialog. The platform answers later by calling operations of the
// game by name, each with one text argument ("HasUserRated", "OnFeedbackReceived"). This
// machine has no such dialog: requests are recorded and answered "not available"; tests make
// it available and deliver the platform's answers themselves.
class RatingService {
public:
    using Callback = std::function<void(const std::string& argument)>;

    static RatingService& Get();

    // The operation the platform calls by `name`, for as long as `owner` lives. A later
    // registration of the same name replaces the earlier one.
    void SetCallback(const std::string& name, Component& owner, Callback callback);
    void RemoveCallbacksOf(const Component& owner);

    // Asks for the rating dialog; false when the platform has none (the desktop).
    bool RequestReview();
    int requestCount() const { return requestCount_; }

    // The platform's side: calls the operation registered under `name`; false when there is
    // none or its owner is gone.
    bool Deliver(const std::string& name, const std::string& argument);

    // For tests: a platform that shows the dialog.
    void SetAvailable(bool available) { available_ = available; }

private:
    struct Entry {
        Ref<Component> owner;
        Callback callback;
    };
    std::map<std::string, Entry> callbacks_;
    int requestCount_ = 0;
    bool available_ = false;
};

}  // namespace engine
