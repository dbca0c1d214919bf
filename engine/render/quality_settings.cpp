/*
 * Keeps the runtime's quality level a valid index into LevelNames: 9 becomes 5 and -1 becomes 0.
 */
#include "engine/render/quality_settings.h"

#include "engine/core/runtime.h"

namespace engine {

QualitySettings& QualitySettings::Get() { return Runtime::Current().Get<QualitySettings>(); }

void QualitySettings::SetQualityLevel(int level) {
    const int last = int(LevelNames.size()) - 1;
    level_ = level < 0 ? 0 : (level > last ? last : level);
}

}  // namespace engine
