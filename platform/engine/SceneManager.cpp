/*
 * Tracks loaded scenes as small records with integer handles, while the objects themselves stay in
 * the object registry and are matched to a scene by handle. Immediate loads go straight to Build;
 * asynchronous loads and unloads queue a request that ProcessPending later passes to Build or
 * Unload before completing its operation. While a builder runs, its scene is the target for new
 * root objects, otherwise the active scene is. All of this shares one state object.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/SceneInternal.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {
struct SceneRecord {
    int handle;
    std::string name;
};

struct Request {
    bool load;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<SceneRecord> loaded;  // load order
    // Zero means none, for the active scene and for the one being built. Handles are taken by
    // incrementing nextHandle first, so they start at 1 and are not reused.
    int active = 0;
    int building = 0;
    int nextHandle = 0;
    std::vector<Request> pending;
    Event<Scene, LoadSceneMode> loadedEvent;
    Event<Scene> unloadedEvent;
};
SceneState& S() {
    static SceneState s;
    return s;
}

// Objects made while no scene was loaded yet go to an untitled scene, as at program start.
int EnsureActive() {
    auto& s = S();
    if (s.active == 0) {
        s.active = ++s.nextHandle;
        s.loaded.push_back({s.active, ""});
    }
    return s.active;
}

// The persistent scene resolves here without being in the loaded list, so it is valid but not
// counted. Other results point into that list and hold only until it changes.
const SceneRecord* FindRecord(int handle) {
    if (handle == SceneInternal::kPersistentHandle) {
        static const SceneRecord persistent{SceneInternal::kPersistentHandle, "DontDestroyOnLoad"};
        return &persistent;
    }
    for (const auto& r : S().loaded)
        if (r.handle == handle) return &r;
    return nullptr;
}

void DestroySceneObjects(int handle) {
    auto objects = ObjectRegistry::Get().Objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* go = *it;
        // Only roots are picked, and the destroyed check skips those that an earlier DestroyNow in
        // this loop already took down.
        if (!go->IsDestroyed() && !go->transform()->parent() && go->scene().handle == handle)
            ObjectRegistry::Get().DestroyNow(go);
    }
}

void Unload(int handle) {
    auto& s = S();
    const SceneRecord* rec = FindRecord(handle);
    if (!rec || handle == SceneInternal::kPersistentHandle) return;
    // Objects go while the record still exists, so their teardown can still look up the scene. The
    // unloaded event comes after the record is erased, so its handlers get a handle that is no
    // longer valid.
    DestroySceneObjects(handle);
    const Scene scene{handle};
    std::erase_if(s.loaded, [handle](const SceneRecord& r) { return r.handle == handle; });
    // With scenes 3, 4 and 5 loaded and 4 active, unloading 4 makes 3 active. With none left, the
    // next request for the active scene creates an untitled one.
    if (s.active == handle) s.active = s.loaded.empty() ? 0 : s.loaded.front().handle;
    Engine::Guard("sceneUnloaded", [&] { s.unloadedEvent.Invoke(scene); });
}

void Build(const std::string& name, LoadSceneMode mode) {
    auto& s = S();
    if (mode == LoadSceneMode::Single) {
        // Unload edits the loaded list, so a copy is walked, last loaded first. A scene that an
        // event handler has already unloaded is not found again and is skipped.
        auto loaded = s.loaded;
        for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) Unload(it->handle);
    }
    const int handle = ++s.nextHandle;
    s.loaded.push_back({handle, name});
    if (mode == LoadSceneMode::Single || s.active == 0) s.active = handle;
    Scene scene{handle};
    // A builder may load another scene directly; restoring the previous value returns later
    // objects to the outer scene.
    const int previousBuilding = s.building;
    s.building = handle;
    auto& registry = ObjectRegistry::Get();
    registry.BeginBuild();
    // Copied so that a builder which registers its own name anew does not replace the function
    // being run.
    const auto builder = s.builders[name];
    Engine::Guard("scene builder", [&] { builder(scene); });
    registry.EndBuild();
    s.building = previousBuilding;
    Engine::Guard("sceneLoaded", [&] { s.loadedEvent.Invoke(scene, mode); });
}
}  // namespace

namespace SceneInternal {
int TargetSceneHandle() { return S().building ? S().building : EnsureActive(); }
}  // namespace SceneInternal

bool Scene::IsValid() const { return FindRecord(handle) != nullptr; }
bool Scene::isLoaded() const { return IsValid(); }
std::string Scene::name() const {
    const SceneRecord* r = FindRecord(handle);
    return r ? r->name : std::string();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* go : ObjectRegistry::Get().Objects())
        if (!go->transform()->parent() && go->scene().handle == handle) out.push_back(go);
    return out;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> handler) {
    if (done_) {
        Engine::Guard("scene load completed", [&] { handler(*this); });
        return;
    }
    handlers_.push_back(std::move(handler));
}

void AsyncOperation::Complete() {
    // Marking the operation done and moving the handlers out first means that a handler added
    // during completion runs at once instead of growing the list being walked.
    done_ = true;
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& h : handlers) Engine::Guard("scene load completed", [&] { h(*this); });
}

void SceneManager::Register(const std::string& name, Builder builder) {
    S().builders.insert_or_assign(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({true, name, mode, op});
    return op;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return false;
    }
    Build(name, mode);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    if (!GetSceneByName(name).IsValid()) {
        Log::Error("Scene '" + name + "' is not loaded.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // Only the name is stored and it is looked up again when processed; the mode is not used for
    // unloads.
    S().pending.push_back({false, name, LoadSceneMode::Additive, op});
    return op;
}

Scene SceneManager::GetActiveScene() { return Scene{EnsureActive()}; }

bool SceneManager::SetActiveScene(Scene scene) {
    // The persistent scene passes IsValid, so it has to be refused separately.
    if (!scene.IsValid() || scene.handle == SceneInternal::kPersistentHandle) return false;
    S().active = scene.handle;
    return true;
}

// Additive loads can put the same name in the list twice; the earliest loaded one is returned.
Scene SceneManager::GetSceneByName(const std::string& name) {
    for (const auto& r : S().loaded)
        if (r.name == name) return Scene{r.handle};
    return Scene{};
}

int SceneManager::sceneCount() { return static_cast<int>(S().loaded.size()); }

Scene SceneManager::GetSceneAt(int index) {
    if (index < 0 || index >= sceneCount()) throw ArgumentOutOfRangeException("Scene index out of range");
    return Scene{S().loaded[static_cast<std::size_t>(index)].handle};
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loadedEvent; }
Event<Scene>& SceneManager::sceneUnloaded() { return S().unloadedEvent; }

void SceneManager::ProcessPending() {
    // Taking the list away first leaves requests made by builders or handlers for the next call.
    // An unload whose scene has gone meanwhile does nothing, yet its operation still completes.
    auto requests = std::move(S().pending);
    S().pending.clear();
    for (auto& r : requests) {
        if (r.load) Build(r.name, r.mode);
        else if (Scene scene = GetSceneByName(r.name); scene.IsValid()) Unload(scene.handle);
        r.op->Complete();
    }
}

// Objects are not destroyed here, and dropped requests never complete. The handle counter is kept,
// so old handles do not match later scenes.
void SceneManager::Clear() {
    auto& s = S();
    s.builders.clear();
    s.loaded.clear();
    s.pending.clear();
    s.active = 0;
    s.building = 0;
    s.loadedEvent.Clear();
    s.unloadedEvent.Clear();
}

}  // namespace Platform
