// Renders template snapshots into textures for the object previews: one texture per template,
// shared by every preview of it, one render at a time, a larger request renders again, and a
// texture nobody uses is kept 10 s of real time before it is dropped.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/pools/ObjectPool.h"
#include "platform/core/OrderedMap.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "ui/preview/PrefabPreviewDefinition.h"

namespace Platform::Render {
class Texture;
}
class PrefabPreviewGenerator;

class PrefabPreviewCache : public Platform::Behaviour {
public:
    using TextureCallback = std::function<void(const std::shared_ptr<Platform::Render::Texture>&)>;
    static constexpr float KeepSeconds = 10.f;

    // One preview's hold on a texture. Pooled: given back, its id is -1 and the rest empty.
    struct TextureHandle {
        int id = -1;
        PrefabPreviewDefinition definition;
        TextureCallback onTextureUpdate;
    };
    using Handle = std::shared_ptr<TextureHandle>;

    class CacheData {
    public:
        std::vector<Handle> handles;
        PrefabPreviewDefinition definition;
        std::shared_ptr<Platform::Render::Texture> texture2D;
        float timeToDestroy = 0;

        bool Used() const { return !handles.empty(); }
        int UsageCount() const { return static_cast<int>(handles.size()); }
        const PrefabPreviewDefinition& Definition() const { return definition; }
        const std::shared_ptr<Platform::Render::Texture>& Texture2D() const { return texture2D; }
    };

    // The live cache, made on first use on an object that survives scene changes.
    static PrefabPreviewCache& Instance();
    // The live cache without making one; null when there is none.
    static PrefabPreviewCache* Existing();

    ~PrefabPreviewCache() override;

    // The callback gets the texture now when there is one, and after every later render of it.
    Handle GetPreview(const PrefabPreviewDefinition& definition, TextureCallback onTextureUpdate);
    void ReturnHandle(const Handle& handle);
    const Platform::OrderedMap<std::string, CacheData>& Cache() const { return cache; }
    // Renders done so far (for tests and diagnostics).
    int RenderCount() const { return renderCount; }
    bool IsRendering() const { return activeOperation.has_value(); }

    void Update() override;
    void OnApplicationQuit() override;

private:
    // True when the handle asks for a size larger than the entry's in both coordinates.
    bool AddHandle(CacheData& entry, const Handle& handle);
    void RequestRender(const PrefabPreviewDefinition& definition);
    void Dequeue();
    Platform::Routine Render(PrefabPreviewDefinition op);

    int lastHandleId = 0;
    Platform::OrderedMap<std::string, CacheData> cache;
    std::optional<PrefabPreviewDefinition> activeOperation;
    std::unique_ptr<PrefabPreviewGenerator> generator;
    std::vector<PrefabPreviewDefinition> operationQueue;
    std::vector<std::string> removedCachedPreviewsBuffer;
    Zelt::Framework::Utils::ObjectPool<Handle> handlePool{[] { return std::make_shared<TextureHandle>(); },
                                                          [](Handle& handle) {
                                                              handle->id = -1;
                                                              handle->definition = {};
                                                              handle->onTextureUpdate = nullptr;
                                                          }};
    int renderCount = 0;
};
