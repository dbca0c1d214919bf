#pragma once
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Canvas;
class Image;
class Slider;
class Text;
}

// Small builders for the UI that scene code lays out by hand.
namespace game::ui_build {

// A root screen-space canvas with the game's reference resolution.
engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
// A child stretched over its parent.
engine::SceneObject& MakeFullScreen(const std::string& name, engine::Transform* parent);
// A child of `size` pixels centred at `position` from the parent's centre.
engine::SceneObject& MakeBox(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size);
// A band as wide as the 1920-unit layout, centred and as high as its parent, that clips what
// it holds: a panel parked just past the layout's side stays out of sight on a wider screen.
engine::SceneObject& MakeLayoutWidthBand(const std::string& name, engine::Transform* parent);
engine::Image& AddImage(engine::SceneObject& object, engine::Color color, bool catchesTouches = true);
engine::Text& AddText(engine::SceneObject& object, const std::string& text, int fontSize);
// A horizontal bar from 0 to 1 with a fill child.
engine::Slider& MakeSlider(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                           engine::Vector2 size);

}  // namespace game::ui_build
