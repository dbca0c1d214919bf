#pragma once
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;

// A single-line text entry. Selecting it (a press, or ActivateInputField) gives it the typing
// focus; typed text arrives through the EventSystem. Every text it takes, typed or set,
// goes through the same rules: control characters dropped, upper-cased when asked, cut at
// the character limit.
class InputField : public Selectable {
public:
    // Characters (not bytes); 0 for none.
    int characterLimit = 0;
    bool upperCase = false;
    // Shows the text; the placeholder shows while the text is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;

    UIEvent<const std::string&> onValueChanged;
    // Editing ended: submitted, focus lost or deactivated.
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Listeners run only when the resulting text differs.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typing while focused.
    void Type(std::string_view typed);
    void Backspace();
    void Submit();

    // A press focuses it again after a submit left it selected.
    void OnPointerDown(PointerEventData& data) override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string Conform(std::string_view text) const;
    void Set(std::string_view text, bool notify);
    void UpdateLabel();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
