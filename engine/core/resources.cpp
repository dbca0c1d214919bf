/*
 * Builds scene objects from templates and looks up templates and assets by path. Registered assets
 * come before generated ones, and a generator runs only when neither map has the path; its result
 * stays in generated_ until UnloadUnusedAssets finds no other owner. Folder listings gather paths,
 * sort them and drop repeats, so registration order does not show. The state belongs to the
 * current runtime's Resources, which the static methods reach through Get().
 */
#include "engine/core/resources.h"

#include <algorithm>

#include "engine/core/natural_order.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
bool UnderFolder(const std::string& path, const std::string& folder) {
    if (folder.empty()) return true;
    // The closing slash keeps "Cars" from matching "CarsOld/A".
    std::string f = folder.back() == '/' ? folder : folder + "/";
    return path.compare(0, f.size(), f) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

void SortNaturally(std::vector<std::string>& paths) {
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    // unique removes only neighbours, so it relies on the sort having put equal paths together.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
}
}  // namespace

SceneObject* Instantiate(const Template& t, Transform* parent) {
    if (!t) return nullptr;
    Runtime& rt = Runtime::Current();
    rt.BeginBuild();
    SceneObject& root = SceneObject::Create(t.name + "(Clone)", parent);
    t.build(root);
    rt.EndBuild();
    // The root may already be destroyed when the build ends; callers then get null, as they do for
    // an empty template.
    return root.IsDestroyed() ? nullptr : &root;
}

SceneObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!t) return nullptr;
    Runtime& rt = Runtime::Current();
    rt.BeginBuild();
    SceneObject& root = SceneObject::Create(t.name + "(Clone)", parent);
    t.build(root);
    // Placed after build, so these values replace whatever the template gave the root.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    rt.EndBuild();
    return root.IsDestroyed() ? nullptr : &root;
}

Resources& Resources::Get() { return Runtime::Current().Get<Resources>(); }

void Resources::RegisterTemplate(const std::string& path, Template t) {
    // "Cars/Red" yields "Red". Without a slash rfind returns npos, which wraps to 0 when 1 is
    // added, so the whole path becomes the name.
    if (t.name.empty()) t.name = path.substr(path.rfind('/') + 1);
    templates_[path] = std::move(t);
}

// A null asset is stored too, and LoadAsset then returns null for that path without asking a
// generator.
void Resources::RegisterAsset(const std::string& path, std::shared_ptr<Asset> asset) {
    if (asset && asset->name.empty()) asset->name = path.substr(path.rfind('/') + 1);
    assets_[path] = std::move(asset);
}

void Resources::RegisterGenerator(const std::string& prefix, Generator generator) {
    generators_.emplace_back(prefix, std::move(generator));
}

// Records paths only; the assets are made when AssetsUnder or LoadAsset asks for them.
void Resources::DeclareFolder(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::string path = JoinPath(folder, name);
        if (std::find(declared_.begin(), declared_.end(), path) == declared_.end()) declared_.push_back(std::move(path));
    }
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
    // For "Cars/Wheels/A", the prefix "Cars/Wheels/" beats "Cars/". Testing !best lets an empty
    // prefix serve as a fallback, and of two equal prefixes the one registered first stays.
    for (auto& [prefix, gen] : generators_)
        if (path.compare(0, prefix.size(), prefix) == 0 && (!best || prefix.size() > bestLen)) {
            best = &gen;
            bestLen = prefix.size();
        }
    if (!best) return nullptr;
    auto asset = (*best)(path);
    // A failure is not cached, so the next load asks the generator again.
    if (!asset) return nullptr;
    if (asset->name.empty()) asset->name = path.substr(path.rfind('/') + 1);
    generated_[path] = asset;
    return asset;
}

std::vector<std::shared_ptr<Asset>> Resources::AssetsUnder(const std::string& folder) {
    std::vector<std::string> paths;
    for (auto& [path, asset] : assets_)
        if (UnderFolder(path, folder)) paths.push_back(path);
    for (const std::string& path : declared_)
        if (UnderFolder(path, folder)) paths.push_back(path);
    // Loading waits until the loops above are done, because it can run generators. Declared paths
    // that yield no asset are left out.
    SortNaturally(paths);
    std::vector<std::shared_ptr<Asset>> out;
    for (const std::string& path : paths)
        if (auto asset = LoadAsset(path)) out.push_back(std::move(asset));
    return out;
}

std::vector<std::string> Resources::TemplatePathsUnder(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& [path, t] : Get().templates_)
        if (UnderFolder(path, folder)) out.push_back(path);
    SortNaturally(out);
    return out;
}

std::vector<const Template*> Resources::LoadAllTemplates(const std::string& folder) {
    std::vector<const Template*> out;
    for (const std::string& path : TemplatePathsUnder(folder)) out.push_back(LoadTemplate(path));
    return out;
}

// Lists full paths without loading anything, so a declared path appears even if no generator can
// make it.
std::vector<std::string> Resources::FolderEntries(const std::string& folder) {
    auto& self = Get();
    std::vector<std::string> out = TemplatePathsUnder(folder);
    for (auto& [path, asset] : self.assets_)
        if (UnderFolder(path, folder)) out.push_back(path);
    for (const std::string& path : self.declared_)
        if (UnderFolder(path, folder)) out.push_back(path);
    SortNaturally(out);
    return out;
}

void Resources::UnloadUnusedAssets() {
    auto& self = Get();
    // A count of 1 means the cache is the sole owner. Registered assets are not touched, and a
    // dropped one is generated anew at its next load.
    std::erase_if(self.generated_, [](const auto& kv) { return kv.second.use_count() == 1; });
    ++self.unloadCount_;
}

}  // namespace engine
