#pragma once
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Button;
}

namespace game {

class DynamicLocalizationKey;

// Menu widgets whose text comes from the localisation tables by key.
namespace menu_widgets {

DynamicLocalizationKey& KeyedText(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size, const char* key, int fontSize,
                                 engine::Color color = {1, 1, 1, 1});
// A primary or secondary button (as TextButton) with a localised label.
engine::Button& KeyedButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size, const char* key, bool primary = true, int fontSize = 36);

}  // namespace menu_widgets
}  // namespace game
