#include "engine/core/resources.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
bool UnderFolder(const std::string& path, const std::string& folder) {
    if (folder.empty()) return true;
    std::string f = folder.back() == '/' ? folder : folder + "/";
    return path.compare(0, f.size(), f) == 0;
}
}  // namespace

SceneObject* Instantiate(const Template& t, Transform* parent) {
    if (!t) return nullptr;
    Runtime& rt = Runtime::Current();
    rt.BeginBuild();
    SceneObject& root = SceneObject::Create(t.name + "(Clone)", parent);
    t.build(root);
    rt.EndBuild();
    return root.IsDestroyed() ? nullptr : &root;
}

SceneObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!t) return nullptr;
    Runtime& rt = Runtime::Current();
    rt.BeginBuild();
    SceneObject& root = SceneObject::Create(t.name + "(Clone)", parent);
    t.build(root);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    rt.EndBuild();
    return root.IsDestroyed() ? nullptr : &root;
}

Resources& Resources::Get() { return Runtime::Current().Service<Resources>(); }

void Resources::RegisterTemplate(const std::string& path, Template t) {
    if (t.name.empty()) t.name = path.substr(path.rfind('/') + 1);
    templates_[path] = std::move(t);
}

void Resources::RegisterAsset(const std::string& path, std::shared_ptr<Asset> asset) {
    if (asset && asset->name.empty()) asset->name = path.substr(path.rfind('/') + 1);
    assets_[path] = std::move(asset);
}

void Resources::RegisterGenerator(const std::string& prefix, Generator generator) {
    generators_.emplace_back(prefix, std::move(generator));
}

const Template* Resources::LoadTemplate(const std::string& path) {
    auto& self = Get();
    auto it = self.templates_.find(path);
    return it == self.templates_.end() ? nullptr : &it->second;
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    if (auto it = generated_.find(path); it != generated_.end()) return it->second;
    // Longest matching prefix wins, so a folder can override its parent's generator.
    const Generator* best = nullptr;
    size_t bestLen = 0;
    for (auto& [prefix, gen] : generators_)
        if (path.compare(0, prefix.size(), prefix) == 0 && (!best || prefix.size() > bestLen)) {
            best = &gen;
            bestLen = prefix.size();
        }
    if (!best) return nullptr;
    auto asset = (*best)(path);
    if (!asset) return nullptr;
    if (asset->name.empty()) asset->name = path.substr(path.rfind('/') + 1);
    generated_[path] = asset;
    return asset;
}

std::vector<std::shared_ptr<Asset>> Resources::AssetsUnder(const std::string& folder) {
    std::vector<std::shared_ptr<Asset>> out;
    for (auto& [path, asset] : assets_)
        if (UnderFolder(path, folder)) out.push_back(asset);
    return out;
}

std::vector<std::string> Resources::TemplatePathsUnder(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& [path, t] : Get().templates_)
        if (UnderFolder(path, folder)) out.push_back(path);
    return out;
}

void Resources::UnloadUnusedAssets() {
    auto& self = Get();
    std::erase_if(self.generated_, [](const auto& kv) { return kv.second.use_count() == 1; });
    ++self.unloadCount_;
}

}  // namespace engine
