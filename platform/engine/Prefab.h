// Templates ("prefabs"): functions that build a subtree, registered by resource path
// ("Prefabs/Block"). Awake / OnEnable of the built objects run after the builder returns, so the
// builder can fill in fields first, as a loaded template would have them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform {

class GameObject;
class Transform;

class Prefab {
public:
    // Creates the root (under `parent` when given) and everything below it; returns the root.
    using Builder = std::function<GameObject*(Transform* parent)>;

    Prefab(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {}
    const std::string& path() const { return path_; }

    // Registering a path again replaces its builder.
    static void Register(const std::string& path, Builder builder);
    static const Prefab* Find(const std::string& path);  // null when not registered
    static std::vector<std::string> Paths(const std::string& folder = {});  // sorted
    static void Clear();

    // Object::Instantiate does this: build with callbacks held back, parent the root if the
    // builder did not, then wake the new subtree.
    GameObject* Build(Transform* parent) const;

private:
    std::string path_;
    Builder builder_;
};

}  // namespace Platform
