#include "engine/host/prefs_store_opening.h"

#include <utility>

namespace engine {

// As the store's own default sink writes them.
void PrefsStoreOpening::Messages::Report(const std::string& message) {
    if (held) kept.push_back(message);
    else std::fprintf(out, "overlane: %s\n", message.c_str());
}

PrefsStoreOpening::PrefsStoreOpening(std::filesystem::path file, FILE* out)
    : messages_(std::make_shared<Messages>(out)) {
    // Until taken, only the opening thread touches the messages; taking waits for it.
    std::shared_ptr<Messages> messages = messages_;
    // Opened here after all when no thread can be started.
    store_ = std::async(std::launch::async | std::launch::deferred, [file = std::move(file), messages] {
        return std::make_unique<SqlitePrefsStore>(file, [messages](const std::string& m) { messages->Report(m); });
    });
}

PrefsStoreOpening::~PrefsStoreOpening() {
    if (store_.valid()) store_.wait();
}

std::unique_ptr<SqlitePrefsStore> PrefsStoreOpening::Take() {
    if (!store_.valid()) return nullptr;
    std::unique_ptr<SqlitePrefsStore> store = store_.get();
    messages_->held = false;
    for (const std::string& m : messages_->kept) messages_->Report(m);
    messages_->kept.clear();
    return store;
}

}  // namespace engine
