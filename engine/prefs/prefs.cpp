#include "engine/prefs/prefs.h"

#include "engine/prefs/memory_prefs_store.h"

namespace engine {

namespace {

PrefsStore* installed = nullptr;

PrefsStore& BuiltIn() {
    static MemoryPrefsStore store;
    return store;
}

}  // namespace

void Prefs::Use(PrefsStore* store) { installed = store; }

PrefsStore& Prefs::Store() { return installed ? *installed : BuiltIn(); }

}  // namespace engine
