#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace game {

// A cash amount on a plain label: written with the current language's group separators, and
// again with the new ones whenever the language changes. Code that later writes other text on
// the label shows a number through Show again.
class GroupedNumberLabel : public engine::Component {
public:
    static void Show(engine::Text& label, int64_t value);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Write();

    engine::Ref<engine::Text> label_;
    int64_t value_ = 0;
    unsigned token_ = 0;
};

}  // namespace game
