#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tweener.h"

namespace engine {

// Types a new text over the old one from the left, a character (UTF-8 code point) at a time;
// the old text's leftover characters fade out as the new text grows. With scramble
// characters (single bytes), the not yet typed part of the new text shows random ones of them.
class TextTweener final : public Tweener {
public:
    TextTweener(std::function<std::string()> getter, std::function<void(const std::string&)> setter, std::string end,
                float duration, std::string scrambleChars);

private:
    void Startup() override;
    void Render(float eased, int increments) override;

    std::function<std::string()> get_;
    std::function<void(const std::string&)> set_;
    std::string value_, scramble_;
    std::string start_, end_;
    std::vector<size_t> startOffsets_, endOffsets_;  // byte offset of every code point, and the size
    std::string shown_;
};

}  // namespace engine
