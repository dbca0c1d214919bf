/*
 * Keeps a field's text within its rules and ties typing to the selection focus. Typed, erased and
 * set text all pass through Conform and Set, which refreshes the label before telling listeners.
 * Focus starts on selection or a press and ends on submit, deselection or disabling.
 */
#include "engine/ui/input_field.h"

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string InputField::Conform(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    int characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!IsContinuationByte(c)) {
            // Checked only at the first byte of a character, so the last one allowed keeps its
            // remaining bytes: limit 2 turns "aéb" into "aé", three bytes.
            if (characterLimit > 0 && characters == characterLimit) break;
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) continue;  // single line: no controls
            ++characters;
        }
        if (upperCase && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        out.push_back(c);
    }
    return out;
}

void InputField::SetText(std::string_view text) { Set(text, true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Set(text, false); }

void InputField::Set(std::string_view text, bool notify) {
    std::string conformed = Conform(text);
    // Compared after the rules are applied, so typing into a full field notifies nobody.
    if (conformed == text_) return;
    text_ = std::move(conformed);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Set before Select, so an OnSelect coming from it returns at the guard above.
    focused_ = true;
    if (!isSelected()) Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so one that deactivates the field again does not get a
    // second onEndEdit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return;
    std::string next = text_;
    next.append(typed);
    SetText(next);
}

void InputField::Backspace() {
    if (!focused_ || !IsInteractable() || text_.empty()) return;
    // Steps back to the first byte of the last character: "aé" is cut at 1, leaving "a".
    size_t cut = text_.size() - 1;
    while (cut > 0 && IsContinuationByte(text_[cut])) --cut;
    SetText(std::string_view(text_).substr(0, cut));
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::Submit() { DeactivateInputField(); }

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) label->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
