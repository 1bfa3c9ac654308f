// Scenes are builder functions registered by name. Loading happens across frames: a load asked
// for in frame N is built at the start of frame N+1 (after the platform events), then its
// operation is done and its completion event fires. A single (non-additive) load first destroys
// every object that is not marked DontDestroyOnLoad.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace Platform {

class GameObject;

enum class LoadSceneMode { Single, Additive };

struct Scene {
    int handle = 0;  // 0: no scene
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    friend bool operator==(const Scene&, const Scene&) = default;
};

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    // Fires once, when the operation is done (also for handlers added after: they run at once).
    void OnCompleted(std::function<void(AsyncOperation&)> handler);

private:
    friend class SceneManager;
    void Complete();
    bool done_ = false;
    std::vector<std::function<void(AsyncOperation&)>> handlers_;
};

class SceneManager {
public:
    // Builds the scene's root objects; they belong to `scene` (the active scene during the call).
    using Builder = std::function<void(Scene& scene)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Null with an error line when no scene has that name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, bool additive) {
        return LoadSceneAsync(name, additive ? LoadSceneMode::Additive : LoadSceneMode::Single);
    }
    // Builds at once; false with an error line for an unknown name.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects at the start of the next frame.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(const std::string& name);
    static int sceneCount();  // loaded scenes, the persistent one not counted
    static Scene GetSceneAt(int index);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();

    // Frame loop: runs the loads and unloads asked for before this frame.
    static void ProcessPending();
    static void Clear();  // forgets registrations and scenes (engine reset)
};

}  // namespace Platform
