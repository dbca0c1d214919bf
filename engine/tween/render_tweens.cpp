/*
 * Builds colour tweens for a material property and for a text mesh. Both read and write through
 * lambdas, carry a target and property as identity, and are linked to their object before launch.
 */
#include "engine/tween/render_tweens.h"

#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/value_tweener.h"

namespace engine::Tweens {

Tween ColorTo(const std::shared_ptr<Material>& material, std::string_view property, Color end, float duration) {
    const int id = Material::PropertyToID(property);
    // The lambdas take a raw pointer and the link a weak one, so the tween does not keep the
    // material alive; a captured shared pointer would stop the weak link from ever expiring.
    Material* m = material.get();
    auto tweener = std::make_shared<ValueTweener<Color>>([m, id] { return m->GetColor(id); },
                                                         [m, id](Color c) { m->SetColor(id, c); }, end, duration);
    tweener->target = m;
    // The id keeps tweens of two colour properties on one material apart.
    tweener->property = {TweenFamily::Color, id, TweenChannel::Rgba};
    tweener->LinkTo(std::weak_ptr<const void>(material));
    return Launch(std::move(tweener));
}

Tween ColorTo(TextMesh& text, Color end, float duration) {
    auto tweener = std::make_shared<ValueTweener<Color>>([&text] { return text.color; },
                                                         [&text](Color c) { text.color = c; }, end, duration);
    tweener->target = &text;
    tweener->property = {TweenFamily::Color, 0, TweenChannel::Rgba};
    tweener->LinkTo(text);
    return Launch(std::move(tweener));
}

}  // namespace engine::Tweens
