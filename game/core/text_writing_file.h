#pragma once
#include <string>

#include "engine/core/component.h"

namespace game {

// Earnings log hook: every cash credit reports here. It keeps nothing.
class TextWritingFile : public engine::Component {
public:
    static inline engine::Ref<TextWritingFile> instance;
    void Awake() override;
    void LogIntoTheExternalTextFile(int coinsAdded, const std::string& earningType) {}
};

}  // namespace game
