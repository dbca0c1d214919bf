/*
 * Keeps a label and its number together on the label's own object, so the text can be rebuilt from
 * the number on a language change while the component is enabled.
 */
#include "game/core/grouped_number_label.h"

#include "engine/core/scene_object.h"
#include "engine/locale/localization.h"
#include "engine/ui/text.h"

namespace game {

void GroupedNumberLabel::Show(engine::Text& label, int64_t value) {
    GroupedNumberLabel* number = label.gameObject().GetComponent<GroupedNumberLabel>();
    // Reusing the component keeps one writer per label.
    if (!number) number = &label.gameObject().AddComponent<GroupedNumberLabel>();
    number->label_ = &label;
    number->value_ = value;
    number->Write();
}

void GroupedNumberLabel::OnEnable() {
    token_ = engine::Localization::Get().Subscribe([this] { Write(); });
    Write();
}

void GroupedNumberLabel::OnDisable() {
    engine::Localization::Get().Unsubscribe(token_);
    token_ = 0;
}

void GroupedNumberLabel::Write() {
    // The label is empty until Show sets it, and OnEnable may come earlier.
    if (label_) label_->text = engine::Localization::Get().Grouped(value_);
}

}  // namespace game
