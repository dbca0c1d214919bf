#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"

namespace engine {

class SceneObject;
class Transform;

// Base of loadable assets (clips, sprites, textures, materials, fonts...).
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

// A recipe for an object tree. Instantiating runs the builder on a fresh root object, so
// references inside the tree point at the new copy.
struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
    explicit operator bool() const { return bool(build); }
};

// Builds a copy of `t` named "<name>(Clone)"; its components wake when it is complete.
SceneObject* Instantiate(const Template& t, Transform* parent = nullptr);
SceneObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Registry of templates and assets by resource path ("Cars/Car3", "Sounds/Horn").
class Resources {
public:
    using Generator = std::function<std::shared_ptr<Asset>(const std::string& path)>;

    static Resources& Get();

    void RegisterTemplate(const std::string& path, Template t);
    void RegisterAsset(const std::string& path, std::shared_ptr<Asset> asset);
    // Makes assets on demand for paths under `prefix` that have none registered.
    void RegisterGenerator(const std::string& prefix, Generator generator);
    // Says which entries a folder holds ("Locations/Green_Highway": "Set0" ... "Set19"), so
    // loading the whole folder also finds those that only a generator makes.
    void DeclareFolder(const std::string& folder, const std::vector<std::string>& names);

    // Null when the path has no template.
    static const Template* LoadTemplate(const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Get().LoadAsset(path));
    }
    // Every asset of type T directly or deeper under `folder`, registered or declared (the
    // declared ones made by the generators when nothing is registered), in natural order of
    // their paths ("Set2" before "Set10").
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : Get().AssetsUnder(folder))
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
        return out;
    }
    // Paths of the templates directly or deeper under `folder`, in natural order.
    static std::vector<std::string> TemplatePathsUnder(const std::string& folder);
    // Those templates, in the same order.
    static std::vector<const Template*> LoadAllTemplates(const std::string& folder);
    // Every path under `folder` that is declared or has a template or an asset, in natural order.
    static std::vector<std::string> FolderEntries(const std::string& folder);
    // Drops generated assets that nothing holds any more.
    static void UnloadUnusedAssets();
    int unloadCount() const { return unloadCount_; }

    std::shared_ptr<Asset> LoadAsset(const std::string& path);
    std::vector<std::shared_ptr<Asset>> AssetsUnder(const std::string& folder);

private:
    std::map<std::string, Template> templates_;
    std::map<std::string, std::shared_ptr<Asset>> assets_;
    std::map<std::string, std::shared_ptr<Asset>> generated_;
    std::vector<std::pair<std::string, Generator>> generators_;
    std::vector<std::string> declared_;  // full paths of the declared entries
    int unloadCount_ = 0;
};

}  // namespace engine
