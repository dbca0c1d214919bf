/*
 * Stores a material's colours, floats, textures and keywords in small lists searched by integer
 * id. Names become ids through one table shared by all materials, which only grows. Setters update
 * an entry or append it, while getters fall back to a default when there is none. Setting a colour
 * also refreshes the cached tint alpha.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <deque>
#include <map>

namespace engine {

namespace {

struct PropertyTable {
    // Comparing with std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, int, std::less<>> ids;
    std::deque<std::string> names;  // a deque keeps returned names in place as it grows
};

// Created on first use, so static initialisers such as ColorId below can already register names.
PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

// Returns a pointer into the list, or null when the id is absent. Appending to the list may
// invalidate it.
template <class List>
auto* FindId(List& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& p) { return p.id == id; });
    return it == list.end() ? nullptr : &*it;
}

const int ColorId = Material::PropertyToID("_Color");
const int MainTexId = Material::PropertyToID("_MainTex");

}  // namespace

int Material::PropertyToID(std::string_view name) {
    PropertyTable& table = Table();
    if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
    // The id is the name's index in `names`: with five names stored, a new one gets 5. Entries
    // must therefore never be removed or reordered.
    const int id = int(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Material::PropertyName(int id) {
    static const std::string unknown;
    PropertyTable& table = Table();
    return id >= 0 && size_t(id) < table.names.size() ? table.names[size_t(id)] : unknown;
}

Color Material::GetColor(int id) const {
    const ColorProperty* p = FindId(colors_, id);
    return p ? p->value : Color::White();
}

void Material::SetColor(int id, Color value) {
    if (ColorProperty* p = FindId(colors_, id)) p->value = value;
    else colors_.push_back({id, value});
    static const int baseColorId = PropertyToID("_BaseColor");
    // Runs after the new value is stored, since it reads both colours back. Alphas of 0.5 and 0.4
    // give 0.2.
    if (id == ColorId || id == baseColorId) tintAlpha_ = GetColor(ColorId).a * GetColor(baseColorId).a;
}

Color Material::color() const { return GetColor(ColorId); }
void Material::SetColor(Color value) { SetColor(ColorId, value); }

float Material::GetFloat(int id) const {
    const FloatProperty* p = FindId(floats_, id);
    return p ? p->value : 0.0f;
}

void Material::SetFloat(int id, float value) {
    if (FloatProperty* p = FindId(floats_, id)) p->value = value;
    else floats_.push_back({id, value});
}

// Creates the entry when missing, so an offset or scale can be set before its texture. HasProperty
// is then true while GetTexture still gives null.
Material::TextureProperty& Material::TextureSlot(int id) {
    if (TextureProperty* p = FindId(textures_, id)) return *p;
    textures_.push_back({id, nullptr});
    return textures_.back();
}

const Material::TextureProperty* Material::FindTexture(int id) const { return FindId(textures_, id); }

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const TextureProperty* p = FindTexture(id);
    return p ? p->texture : nullptr;
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) { TextureSlot(id).texture = std::move(texture); }

std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(MainTexId); }
void Material::SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTexId, std::move(texture)); }

Vector2 Material::GetTextureOffset(int id) const {
    const TextureProperty* p = FindTexture(id);
    return p ? p->offset : Vector2{0, 0};
}

void Material::SetTextureOffset(int id, Vector2 offset) { TextureSlot(id).offset = offset; }

Vector2 Material::GetTextureScale(int id) const {
    const TextureProperty* p = FindTexture(id);
    return p ? p->scale : Vector2{1, 1};
}

void Material::SetTextureScale(int id, Vector2 scale) { TextureSlot(id).scale = scale; }

bool Material::HasProperty(int id) const {
    return FindId(colors_, id) || FindId(floats_, id) || FindTexture(id);
}

void Material::EnableKeyword(std::string_view keyword) {
    const int id = PropertyToID(keyword);
    // Kept free of duplicates, so enabling twice still takes one disable to undo.
    if (std::find(keywords_.begin(), keywords_.end(), id) == keywords_.end()) keywords_.push_back(id);
}

void Material::DisableKeyword(std::string_view keyword) { std::erase(keywords_, PropertyToID(keyword)); }

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    // Asking about a new name also registers it in the shared table.
    return std::find(keywords_.begin(), keywords_.end(), PropertyToID(keyword)) != keywords_.end();
}

}  // namespace engine
