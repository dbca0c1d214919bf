#include "game/menus/ui_input_field_ignore_character.h"

#include "engine/core/scene_object.h"
#include "engine/ui/input_field.h"

namespace game {

const std::regex& UIInputFieldIgnoreCharacter::Pattern() {
    // Compiled once per pattern, not on every keystroke.
    if (compiledPattern_ != regexPattern || compiledPattern_.empty()) {
        compiled_ = std::regex(regexPattern, std::regex::ECMAScript | std::regex::icase);
        compiledPattern_ = regexPattern;
    }
    return compiled_;
}

void UIInputFieldIgnoreCharacter::UpdateField() {
    if (!IF) IF = gameObject().GetComponent<engine::InputField>();
    if (!IF) return;
    const std::string text = IF->text();
    if (std::regex_match(text, Pattern())) {
        IF->SetText(text);
        return;
    }
    // The shorter text is itself a change, which comes back here until the text passes.
    if (!text.empty()) CullLastChar();
}

void UIInputFieldIgnoreCharacter::CullLastChar() {
    if (!IF || IF->text().empty()) return;
    std::string text = IF->text();
    // A whole character goes, never half of a multi-byte one.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
    IF->SetText(text);
}

UIInputFieldIgnoreCharacter& AddCharacterFilter(engine::InputField& input) {
    auto& filter = input.gameObject().AddComponent<UIInputFieldIgnoreCharacter>();
    filter.IF = &input;
    engine::Ref<UIInputFieldIgnoreCharacter> self(&filter);
    input.onValueChanged.AddListener([self](const std::string&) {
        if (self) self->UpdateField();
    });
    return filter;
}

}  // namespace game
