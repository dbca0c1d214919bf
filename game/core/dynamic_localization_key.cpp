/*
 * Connects a localised string to a UI text or a text mesh. While enabled, the component is
 * subscribed to stringRef and writes each translated string to its target; it's also the argument
 * object, so placeholders get their values through GetField. The value setters store a field and
 * then refresh the string. Numbers set as strings are remembered with their format, so they can be
 * formatted again for the current locale.
 */
#include "game/core/dynamic_localization_key.h"

#include "engine/locale/localization.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"

namespace game {

void DynamicLocalizationKey::OnEnable() {
    // Set before subscribing, so that a string delivered to the callback can already draw on this
    // object's fields.
    stringRef.SetArguments({this});
    // isMesh is read only here; changing it later has no effect until the component is enabled
    // again.
    if (isMesh) token_ = stringRef.Subscribe([this](const std::string& t) { UpdateTextMesh(t); });
    else token_ = stringRef.Subscribe([this](const std::string& t) { UpdateText(t); });
}

void DynamicLocalizationKey::OnDisable() {
    stringRef.Unsubscribe(token_);
    token_ = 0;
}

void DynamicLocalizationKey::SetKeyForText(const std::string& newKey) { stringRef.SetKey(newKey); }

// onComplete runs synchronously once SetKey has returned, and may be empty.
void DynamicLocalizationKey::SetKeyForName(const std::string& newKey, const std::function<void()>& onComplete) {
    SetKeyForText(newKey);
    if (onComplete) onComplete();
}

void DynamicLocalizationKey::SetKeysForTxt(const std::vector<std::string>& newKey, int index) {
    // An index outside the list leaves the current key in place.
    if (index >= 0 && size_t(index) < newKey.size()) SetKeyForText(newKey[size_t(index)]);
}

// The field is stored before the refresh, because the refresh reads it back through GetField.
void DynamicLocalizationKey::SetIntValues(int v) { intValues = v; stringRef.RefreshString(); }
void DynamicLocalizationKey::SetIntValues1(int v) { intValues1 = v; stringRef.RefreshString(); }
void DynamicLocalizationKey::SetStringValues(const std::string& v) { stringValues = v; stringRef.RefreshString(); }
void DynamicLocalizationKey::SetStringGrouped(int64_t value) { SetStringNumber(double(value), -1); }
// Negative decimals become 0, since a negative count is the marker for grouped whole numbers.
void DynamicLocalizationKey::SetStringFixed(double value, int decimals) { SetStringNumber(value, decimals < 0 ? 0 : decimals); }

void DynamicLocalizationKey::SetStringNumber(double value, int decimals) {
    number_ = value;
    numberDecimals_ = decimals;
    // Must be set before SetStringValues: the refresh in there compares stringValues with
    // numberText_ to tell whether the number still applies.
    numberText_ = NumberText();
    SetStringValues(numberText_);
}

// Needs number_ to be set, as it's dereferenced unchecked; SetStringNumber assigns it first and
// GetField tests it.
std::string DynamicLocalizationKey::NumberText() const {
    const engine::Localization& loc = engine::Localization::Get();
    return numberDecimals_ < 0 ? loc.Grouped(int64_t(*number_)) : loc.Fixed(*number_, numberDecimals_);
}

void DynamicLocalizationKey::SetFloatValues(float v) { floatValues = v; stringRef.RefreshString(); }
void DynamicLocalizationKey::SetDoubleValues(double v) { doubleValues = v; stringRef.RefreshString(); }

void DynamicLocalizationKey::UpdateText(const std::string& translatedValue) {
    if (CharacSelectionName) CharacSelectionName->text = translatedValue;
}

void DynamicLocalizationKey::UpdateTextMesh(const std::string& translatedValue) {
    if (meshText) meshText->text = translatedValue;
}

// Resolves a placeholder name to a value, widening integers to int64_t and floats to double. An
// unknown name gives nullopt.
std::optional<engine::FieldValue> DynamicLocalizationKey::GetField(std::string_view name) const {
    using V = engine::FieldValue;
    // While stringValues still holds the text made from the number, the number is formatted
    // afresh, so its separators follow a language change. Once other text has been assigned, the
    // comparison fails and that text is used.
    if (name == "stringValues") return V(number_ && stringValues == numberText_ ? NumberText() : stringValues);
    if (name == "stringValues1") return V(stringValues1);
    if (name == "stringValues2") return V(stringValues2);
    if (name == "intValues") return V(int64_t(intValues));
    if (name == "intValues1") return V(int64_t(intValues1));
    if (name == "intValues2") return V(int64_t(intValues2));
    if (name == "floatValues") return V(double(floatValues));
    if (name == "floatValues1") return V(double(floatValues1));
    if (name == "floatValues2") return V(double(floatValues2));
    if (name == "translatedString") return V(translatedString);
    if (name == "doubleValues") return V(doubleValues);
    return std::nullopt;
}

}  // namespace game
