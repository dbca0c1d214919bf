#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace engine {

// A shader name with its property values and keywords. Properties are keyed by ids
// from PropertyToID; per-frame code keeps the id, and setting a property the material
// already has does not allocate.
class Material : public virtual Asset {
public:
    static constexpr int GeometryQueue = 2000;
    static constexpr int TransparentQueue = 3000;

    struct ColorProperty {
        int id;
        Color value;
    };
    struct FloatProperty {
        int id;
        float value;
    };
    struct TextureProperty {
        int id;
        std::shared_ptr<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };

    explicit Material(std::string shaderName = "Default") : shader(std::move(shaderName)) {}

    // Same id for the same name for the whole run of the program.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    std::string shader;
    int renderQueue = GeometryQueue;
    bool transparent() const { return renderQueue >= TransparentQueue; }

    // Unset colours read as white (no tint), unset floats as 0.
    Color GetColor(int id) const;
    void SetColor(int id, Color value);
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
    // "_Color".
    Color color() const;
    void SetColor(Color value);
    // The alpha of "_Color" times that of "_BaseColor", kept as they are set: every drawn item
    // asks whether its material is see-through.
    float tintAlpha() const { return tintAlpha_; }

    float GetFloat(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }

    std::shared_ptr<Texture> GetTexture(int id) const;
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetTexture(PropertyToID(name), std::move(texture));
    }
    // "_MainTex".
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);

    Vector2 GetTextureOffset(int id) const;
    void SetTextureOffset(int id, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(PropertyToID(name)); }
    void SetTextureOffset(std::string_view name, Vector2 offset) { SetTextureOffset(PropertyToID(name), offset); }
    Vector2 GetTextureScale(int id) const;
    void SetTextureScale(int id, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const { return GetTextureScale(PropertyToID(name)); }
    void SetTextureScale(std::string_view name, Vector2 scale) { SetTextureScale(PropertyToID(name), scale); }

    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Everything set, for the backend.
    const std::vector<ColorProperty>& colors() const { return colors_; }
    const std::vector<FloatProperty>& floats() const { return floats_; }
    const std::vector<TextureProperty>& textures() const { return textures_; }
    // Enabled keywords as ids of the same table as properties (see PropertyName).
    const std::vector<int>& keywords() const { return keywords_; }

private:
    TextureProperty& TextureSlot(int id);
    const TextureProperty* FindTexture(int id) const;

    std::vector<ColorProperty> colors_;
    std::vector<FloatProperty> floats_;
    std::vector<TextureProperty> textures_;
    std::vector<int> keywords_;
    float tintAlpha_ = 1;
};

}  // namespace engine
