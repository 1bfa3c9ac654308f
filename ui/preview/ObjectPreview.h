// Shows a configured object by id: its Info sprite, or else a snapshot of its template rendered
// off screen (shared through the preview cache). Holds at most one cache handle, given back
// whenever it is disabled or its id changes.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "ui/preview/PrefabPreviewCache.h"

namespace Platform::Render {
class Texture;
}
namespace Platform::Ui {
class Image;
class RawImage;
class RectTransform;
}  // namespace Platform::Ui

class ObjectPreview : public Platform::Behaviour {
public:
    const std::string& ObjectID() const { return objectId; }
    // Setting the same non-empty id again does nothing; on an inactive element it only stores it.
    void ObjectID(const std::string& value);
    // The texture on show: the snapshot, else the sprite's, else none.
    std::shared_ptr<Platform::Render::Texture> Texture() const;
    // Switches the two pictures' objects between hidden and shown (for inspecting the element).
    void ToggleSubGameObjects();

    void Awake() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::string objectId;
    Platform::Ui::Image* image = nullptr;        // child "_Image"
    Platform::Ui::RawImage* rawImage = nullptr;  // child "_RawImage"
    Platform::Ui::RectTransform* rectTransform = nullptr;
    PrefabPreviewCache::Handle currentTextureHandle;
    bool isInitialized = false;

private:
    void Initialize();
    void UpdateView();
    void Clear();
    void RequestTexture(const std::string& path);
    void ShowTexture(const std::shared_ptr<Platform::Render::Texture>& texture);
};
