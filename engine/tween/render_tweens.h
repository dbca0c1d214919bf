#pragma once
#include <memory>
#include <string_view>

#include "engine/math/color.h"
#include "engine/tween/tweens.h"

namespace engine {

class Material;
class TextMesh;

// Tween shortcuts for rendering. Each stops with its material or component.
namespace Tweens {

// A colour property of a material ("_Color", "_EmissionColor"...); unset ones start white.
Tween ColorTo(const std::shared_ptr<Material>& material, std::string_view property, Color end, float duration);
Tween ColorTo(TextMesh& text, Color end, float duration);

}  // namespace Tweens
}  // namespace engine
