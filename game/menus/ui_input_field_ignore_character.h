#pragma once
#include <regex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class InputField;
}

namespace game {

// Keeps a text input to the characters of a pattern: after each change a text that does not
// match loses its last character until it matches or is empty.
class UIInputFieldIgnoreCharacter : public engine::Component {
public:
    // The input on this object when not set.
    engine::Ref<engine::InputField> IF;
    std::string regexPattern = "^[a-z A-Z0-9]+$";

    // Bound to the input's change event.
    void UpdateField();
    void CullLastChar();

private:
    const std::regex& Pattern();

    std::string compiledPattern_;
    std::regex compiled_;
};

// Puts the filter on `input`'s object and binds it to the input's changes.
UIInputFieldIgnoreCharacter& AddCharacterFilter(engine::InputField& input);

}  // namespace game
