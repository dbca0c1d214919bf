#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/locale/field_source.h"
#include "engine/locale/localized_string.h"

namespace engine {
class Text;
class TextMesh;
}

namespace game {

// Sits on every localised text field: the game picks a key and fills placeholder values, and
// the label receives the current language's text, again on every language change.
class DynamicLocalizationKey : public engine::Component, public engine::FieldSource {
public:
    engine::LocalizedString stringRef;
    engine::Ref<engine::Text> CharacSelectionName;
    engine::Ref<engine::TextMesh> meshText;
    bool isMesh = false;

    std::string stringValues, stringValues1, stringValues2;
    int intValues = 0, intValues1 = 0, intValues2 = 0;
    float floatValues = 0, floatValues1 = 0, floatValues2 = 0;
    std::string translatedString;
    double doubleValues = 0;

    void OnEnable() override;
    void OnDisable() override;

    void SetKeyForText(const std::string& newKey);
    // Tables are not separate here: one table per language holds every key.
    void SetKeyForTxt(const std::string& tablenewKey, const std::string& newKey) { SetKeyForText(newKey); }
    void SetKeyForName(const std::string& newKey, const std::function<void()>& onComplete);
    void SetKeysForTxt(const std::vector<std::string>& newKey, int index);

    void SetIntValues(int v);
    void SetIntValues1(int v);
    void SetStringValues(const std::string& v);
    void SetFloatValues(float v);
    void SetDoubleValues(double v);
    // stringValues as a number in the current language's marks, written again in the new marks on
    // every language change for as long as stringValues keeps that text: cash with group
    // separators ("19,000" / "19 000"), or fixed decimals ("12.5" / "12,5").
    void SetStringGrouped(int64_t value);
    void SetStringFixed(double value, int decimals);

    void UpdateText(const std::string& translatedValue);
    void UpdateTextMesh(const std::string& translatedValue);

    std::optional<engine::FieldValue> GetField(std::string_view name) const override;

private:
    void SetStringNumber(double value, int decimals);
    std::string NumberText() const;

    engine::LocalizedString::Token token_ = 0;
    // The number behind stringValues: its decimals (-1: grouped) and the text it was written as.
    std::optional<double> number_;
    int numberDecimals_ = -1;
    std::string numberText_;
};

}  // namespace game
