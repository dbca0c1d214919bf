/*
 * Builds menu labels and buttons whose text is looked up by key. KeyedText makes an empty label
 * and ties a localisation component to it, and KeyedButton puts such a label on a panel.
 */
#include "game/menus/key_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/menus/menu_widgets.h"

namespace game::menu_widgets {

DynamicLocalizationKey& KeyedText(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size, const char* key, int fontSize, engine::Color color) {
    engine::Text& text = Label(name, parent, position, size, "", fontSize, color);
    // The label takes no pointer hits, so they reach the button beneath it.
    text.raycastTarget = false;
    auto& localised = text.gameObject().AddComponent<DynamicLocalizationKey>();
    localised.CharacSelectionName = &text;
    // An empty key leaves the label blank for the caller to fill.
    if (*key) localised.SetKeyForText(key);
    return localised;
}

engine::Button& KeyedButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size, const char* key, bool primary, int fontSize) {
    engine::SceneObject& o = ui_build::MakeBox(name, parent, position, size);
    Panel(o, primary ? "Button" : "Card");
    engine::Button& button = o.AddComponent<engine::Button>();
    // The label is smaller than its button: 300 by 80 leaves 276 by 68.
    KeyedText("Label", &o.transform(), {0, 0}, {size.x - 24, size.y - 12}, key, fontSize, primary ? kNavy : kAccent);
    return button;
}

}  // namespace game::menu_widgets
