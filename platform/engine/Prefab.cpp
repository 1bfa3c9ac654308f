/*
 * Keeps builder functions by resource path and runs them to create objects. Both forms of
 * Instantiate end in Build, which calls the builder between BeginBuild and EndBuild of the object
 * registry, so the new subtree is complete before its callbacks run.
 */
#include "platform/engine/Prefab.h"

#include <algorithm>
#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {
std::map<std::string, Prefab>& Registry() {
    static std::map<std::string, Prefab> r;
    return r;
}
}  // namespace

void Prefab::Register(const std::string& path, Builder builder) {
    Registry().insert_or_assign(path, Prefab(path, std::move(builder)));
}

// The pointer leads into the map, whose nodes do not move: it stays valid while other paths are
// registered, but not after Clear.
const Prefab* Prefab::Find(const std::string& path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : &it->second;
}

// The folder is a plain prefix, so "Pre" also matches "Prefabs/Block".
std::vector<std::string> Prefab::Paths(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& [path, prefab] : Registry())
        if (folder.empty() || path.rfind(folder, 0) == 0) out.push_back(path);
    return out;
}

void Prefab::Clear() { Registry().clear(); }

GameObject* Prefab::Build(Transform* parent) const {
    auto& registry = ObjectRegistry::Get();
    registry.BeginBuild();
    GameObject* root = nullptr;
    try {
        root = builder_ ? builder_(parent) : nullptr;
    } catch (...) {
        // Every BeginBuild needs its EndBuild, also when the builder throws.
        registry.EndBuild();
        throw;
    }
    // Done before EndBuild, so that the objects wake under their final parent.
    if (root && parent && root->transform()->parent() != parent) root->transform()->SetParent(parent, false);
    registry.EndBuild();
    return root;
}

GameObject* Object::Instantiate(const std::string& path, Transform* parent) {
    const Prefab* prefab = Prefab::Find(path);
    if (!prefab) {
        Log::Error("The Object you want to instantiate is null: no template is registered at \"" + path + "\".");
        return nullptr;
    }
    return prefab->Build(parent);
}

GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) { return prefab.Build(parent); }

}  // namespace Platform
