/*
 * Types the end text over the start text, or over random characters when a scramble set is given.
 * Startup stores both texts with the byte offset of each character, and Render uses these to cut
 * only between characters.
 */
#include "engine/tween/text_tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"

namespace engine {

namespace {

// Skips UTF-8 continuation bytes and closes with the total size, so character i spans out[i] to
// out[i + 1]: a one-byte letter before a two-byte one gives 0, 1, 3.
void CodePointOffsets(const std::string& s, std::vector<size_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
    out.push_back(s.size());
}

int Count(const std::vector<size_t>& offsets) { return int(offsets.size()) - 1; }

}  // namespace

TextTweener::TextTweener(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                         std::string end, float duration, std::string scrambleChars)
    : Tweener(duration),
      get_(std::move(getter)),
      set_(std::move(setter)),
      value_(std::move(end)),
      scramble_(std::move(scrambleChars)) {}

void TextTweener::Startup() {
    start_ = get_();
    end_ = value_;
    if (from) std::swap(start_, end_);
    CodePointOffsets(start_, startOffsets_);
    CodePointOffsets(end_, endOffsets_);
    // Enough for the whole end text plus the longest tail, so Render need not grow the buffer.
    shown_.reserve(end_.size() + std::max(start_.size(), end_.size()));
    if (from) set_(start_);
}

void TextTweener::Render(float eased, int) {
    const float t = std::clamp(eased, 0.0f, 1.0f);
    const int startCount = Count(startOffsets_), endCount = Count(endOffsets_);
    const int typed = int(std::lround(t * float(endCount)));
    shown_.assign(end_, 0, endOffsets_[typed]);
    if (!scramble_.empty()) {
        RandomSource& random = Runtime::Current().random();
        for (int i = typed; i < endCount; ++i) shown_.push_back(scramble_[size_t(random.Range(0, int(scramble_.size())))]);
    } else {
        // The length moves from one count to the other: from "abcdef" to "xyz" at t = 0.5, typed
        // is 2 and total 5, which shows "xycde".
        const int total = int(std::lround(float(startCount) + float(endCount - startCount) * t));
        const int keep = std::min(total, startCount);
        // Without this check the unsigned length could wrap once typing has passed what is left of
        // the start text.
        if (keep > typed) shown_.append(start_, startOffsets_[typed], startOffsets_[keep] - startOffsets_[typed]);
    }
    set_(shown_);
}

}  // namespace engine
