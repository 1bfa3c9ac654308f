/*
 * Turns requests for a template's picture into shared textures. GetPreview files a handle under
 * the template's path and, for a new path or a larger size, queues a render. Dequeue starts one
 * coroutine at a time; Render stores its texture in the entry, tells the handles and starts the
 * next. ReturnHandle starts an entry's countdown once its last handle is gone, and Update drops
 * the entry when that runs out. The path alone is the key, so previews of different sizes share
 * one entry.
 */
#include "ui/preview/PrefabPreviewCache.h"

#include <algorithm>
#include <exception>

#include "framework/logging/Dbg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/render/Texture.h"
#include "ui/preview/PrefabPreviewGenerator.h"

namespace {
Platform::Ref<PrefabPreviewCache>& Live() {
    static Platform::Ref<PrefabPreviewCache> live;
    return live;
}
}  // namespace

PrefabPreviewCache& PrefabPreviewCache::Instance() {
    if (!Live()) {
        Platform::GameObject* go = Platform::GameObject::Create("_PrefabPreviewCache");
        Platform::Object::DontDestroyOnLoad(go);
        Live() = go->AddComponent<PrefabPreviewCache>();
    }
    return *Live().Get();
}

PrefabPreviewCache* PrefabPreviewCache::Existing() { return Live().Get(); }

// Defined here because the header only forward-declares the generator, and unique_ptr needs the
// full type to delete it.
PrefabPreviewCache::~PrefabPreviewCache() = default;

PrefabPreviewCache::Handle PrefabPreviewCache::GetPreview(const PrefabPreviewDefinition& definition,
                                                          TextureCallback onTextureUpdate) {
    if (!generator) generator = std::make_unique<PrefabPreviewGenerator>();
    // Ids run from 1 to 2147483646, then wrap to 0. Adding in long long avoids int overflow, and
    // -1 stays reserved for pooled handles.
    lastHandleId = static_cast<int>((static_cast<long long>(lastHandleId) + 1) % 2147483647);
    Handle handle = handlePool.Get();
    handle->id = lastHandleId;
    handle->definition = definition;
    handle->onTextureUpdate = std::move(onTextureUpdate);
    if (CacheData* entry = cache.Find(definition.prefabPath)) {
        if (AddHandle(*entry, handle)) RequestRender(entry->definition);
    } else {
        CacheData created;
        created.definition = definition;
        cache.Set(definition.prefabPath, std::move(created));
        // Looked up again because the handle must join the stored entry, not the moved-from local.
        // Both sizes are equal here, so AddHandle returns false and the render is requested
        // regardless.
        AddHandle(*cache.Find(definition.prefabPath), handle);
        RequestRender(definition);
    }
    return handle;
}

// With a texture present, the callback runs before GetPreview has returned the handle. The size
// grows only if neither side shrinks and one grows: from 100x100, 200x100 renders again, while
// 200x50 makes do with the existing picture.
bool PrefabPreviewCache::AddHandle(CacheData& entry, const Handle& handle) {
    entry.handles.push_back(handle);
    if (entry.texture2D && handle->onTextureUpdate) handle->onTextureUpdate(entry.texture2D);
    const auto size = handle->definition.size;
    const auto current = entry.definition.size;
    if (size.x < current.x || size.y < current.y || size == current) return false;
    entry.definition = handle->definition;
    return true;
}

// Merges with a queued render of the same path. A running render has already left the queue, so a
// request made during it is queued as a further one.
void PrefabPreviewCache::RequestRender(const PrefabPreviewDefinition& definition) {
    bool found = false;
    for (PrefabPreviewDefinition& queued : operationQueue) {
        if (queued.prefabPath != definition.prefabPath) continue;
        found = true;
        if (definition.size.x >= queued.size.x && definition.size.y >= queued.size.y && !(definition.size == queued.size))
            queued.size = definition.size;
    }
    if (!found) operationQueue.push_back(definition);
    Dequeue();
}

void PrefabPreviewCache::Dequeue() {
    if (activeOperation || operationQueue.empty()) return;
    PrefabPreviewDefinition next = operationQueue.front();
    operationQueue.erase(operationQueue.begin());
    activeOperation = next;
    StartCoroutine(Render(std::move(next)));
}

Platform::Routine PrefabPreviewCache::Render(PrefabPreviewDefinition op) {
    activeOperation = op;
    const Platform::Prefab* prefab = Platform::Prefab::Find(op.prefabPath);
    co_await Platform::Wait::EndOfFrame();
    std::shared_ptr<Platform::Render::Texture> texture;
    if (!prefab) {
        // Completes without a texture, so the renders after it still run.
        Zelt::Framework::Utils::Dbg::LogError("Preview template not found: " + op.prefabPath);
    } else if (generator) {
        try {
            generator->RenderPreview(*prefab, op.size.x, op.size.y, texture);
        } catch (const std::exception& e) {
            // Ends as a missing template does: without a texture, and the next render may start.
            Zelt::Framework::Utils::Dbg::LogError("Preview template failed to build: " + op.prefabPath + " (" +
                                                  e.what() + ")");
            texture.reset();
        }
        ++renderCount;
    }
    // Looked up only after the wait, since the entry may have expired meanwhile; its texture is
    // then discarded. A failed render leaves the entry's earlier texture in place.
    if (CacheData* entry = cache.Find(op.prefabPath); entry && texture) {
        entry->texture2D = texture;
        // Iterates a copy, because a callback may return its handle and so change entry->handles.
        const std::vector<Handle> handles = entry->handles;
        for (const Handle& handle : handles)
            if (handle->onTextureUpdate) handle->onTextureUpdate(texture);
    }
    // Cleared first: Dequeue returns at once while an operation is active.
    activeOperation.reset();
    Dequeue();
}

void PrefabPreviewCache::ReturnHandle(const Handle& handle) {
    if (!handle) return;
    if (CacheData* entry = cache.Find(handle->definition.prefabPath)) {
        std::erase(entry->handles, handle);
        if (entry->handles.empty()) entry->timeToDestroy = KeepSeconds;
    }
    handlePool.Pool(handle);
}

void PrefabPreviewCache::Update() {
    // Unscaled, so the countdown goes on while the game's time scale is 0.
    const float delta = Platform::Time::unscaledDeltaTime();
    for (auto& [path, entry] : cache) {
        if (entry.Used()) continue;
        entry.timeToDestroy -= delta;
        if (entry.timeToDestroy <= 0) {
            entry.texture2D.reset();
            removedCachedPreviewsBuffer.push_back(path);
        }
    }
    // Removed after the loop, so the map is not changed while it is iterated.
    for (const std::string& path : removedCachedPreviewsBuffer) cache.Remove(path);
    removedCachedPreviewsBuffer.clear();
}

void PrefabPreviewCache::OnApplicationQuit() { Platform::Object::Destroy(gameObject()); }
