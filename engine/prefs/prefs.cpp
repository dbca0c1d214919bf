/*
 * Forwards to one owned store and counts nested groups, so that the store sees just the outermost
 * begin and commit.
 */
#include "engine/prefs/prefs.h"

#include "engine/core/runtime.h"
#include "engine/prefs/memory_prefs_store.h"

namespace engine {

Prefs::Prefs() : store_(std::make_unique<MemoryPrefsStore>()) {}
Prefs::~Prefs() = default;

Prefs& Prefs::Get() { return Runtime::Current().Get<Prefs>(); }

void Prefs::Use(std::unique_ptr<PrefsStore> store) {
    if (store) store_ = std::move(store);
}

void Prefs::BeginGroup() {
    if (groupDepth_++ == 0) store_->BeginGroup();
}

void Prefs::CommitGroup() {
    // An unmatched commit is ignored, which keeps the depth from going negative.
    if (groupDepth_ == 0) return;
    if (--groupDepth_ == 0) store_->CommitGroup();
}

}  // namespace engine
