/*
 * Shows a picture of a configured object, either a sprite named in its info or a rendered preview
 * of its prefab. UpdateView builds the two child images on first use, releases the previous
 * preview and picks the source by objectId. Prefab previews arrive through a callback from
 * PrefabPreviewCache, and the handle in currentTextureHandle is held until Clear returns it.
 * Disabling or destroying the component also releases the handle, and enabling it asks again.
 */
#include "ui/preview/ObjectPreview.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/SpriteLoader.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/ConfigLookup.h"

using Platform::GameObject;
using Platform::Ui::RectTransform;

void ObjectPreview::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    rectTransform = dynamic_cast<RectTransform*>(transform());
    GameObject* imageObject = GameObject::Create("_Image", transform());
    auto* imageRect = imageObject->AddComponent<RectTransform>();
    // Both children start hidden and are activated only when there is a picture to show.
    imageObject->SetActive(false);
    // Anchors at opposite corners with zero offsets stretch the sprite image over the whole
    // parent.
    imageRect->anchorMin({0, 0});
    imageRect->anchorMax({1, 1});
    imageRect->offsetMin({0, 0});
    imageRect->offsetMax({0, 0});
    image = imageObject->AddComponent<Platform::Ui::Image>();
    image->preserveAspect(true);
    image->raycastTarget(false);
    GameObject* rawObject = GameObject::Create("_RawImage", transform());
    rawObject->AddComponent<RectTransform>();
    rawObject->SetActive(false);
    rawImage = rawObject->AddComponent<Platform::Ui::RawImage>();
    rawImage->raycastTarget(false);
}

void ObjectPreview::OnEnable() { UpdateView(); }

void ObjectPreview::OnDisable() { Clear(); }

void ObjectPreview::OnDestroy() { Clear(); }

void ObjectPreview::ObjectID(const std::string& value) {
    if (!objectId.empty() && objectId == value) return;
    objectId = value;
    // While inactive only the id is stored; OnEnable builds the view later.
    if (gameObject()->activeInHierarchy()) UpdateView();
}

void ObjectPreview::UpdateView() {
    Initialize();
    Clear();
    if (objectId.empty()) return;
    ConfigEntity* config = ConfigLookup::GetConfig(objectId);
    if (!config) {
        // An id without configuration shows neither picture.
        image->gameObject()->SetActive(false);
        rawImage->gameObject()->SetActive(false);
        return;
    }
    // An info image takes precedence, and the prefab is rendered only when there is none.
    if (config->hasInfo() && !config->info()->image.empty()) {
        image->sprite(Zelt::UI::SpriteLoader::GetSprite(config->info()->image));
        image->gameObject()->SetActive(true);
        rawImage->gameObject()->SetActive(false);
    } else if (config->hasPrefab() && !config->prefab()->path.empty()) {
        // Hidden before the request, because a callback made during GetPreview would activate it
        // and a later hide would undo that.
        rawImage->gameObject()->SetActive(false);
        RequestTexture(config->prefab()->path);
        image->gameObject()->SetActive(false);
    }
}

void ObjectPreview::RequestTexture(const std::string& path) {
    // The preview is requested at the size of this rectangle, with fractions cut off, or at zero
    // by zero without a RectTransform.
    const Platform::Rect rect = rectTransform ? rectTransform->rect() : Platform::Rect{};
    PrefabPreviewDefinition definition{path, {static_cast<int>(rect.width), static_cast<int>(rect.height)}};
    Platform::Ref<ObjectPreview> self(this);
    currentTextureHandle = PrefabPreviewCache::Instance().GetPreview(
        definition, [self](const std::shared_ptr<Platform::Render::Texture>& texture) {
            // The request may outlive this component, so the callback checks the reference before
            // using it.
            if (self) self->ShowTexture(texture);
        });
}

void ObjectPreview::ShowTexture(const std::shared_ptr<Platform::Render::Texture>& texture) {
    // A zero height would make the ratio below divide by zero.
    if (!texture || texture->height() <= 0) return;
    rawImage->texture(texture);
    rawImage->gameObject()->SetActive(true);
    const float r = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    const Platform::Rect rect = rectTransform ? rectTransform->rect() : Platform::Rect{};
    auto* rawRect = dynamic_cast<RectTransform*>(rawImage->transform());
    rawRect->anchoredPosition({0, 0});
    // Fits the texture inside the rectangle without distortion. A 200 by 100 texture has ratio 2:
    // in a 100 by 100 rectangle the width limits it to 100 by 50, in a 300 by 100 one the height
    // limits it to 200 by 100.
    if (rect.width < r * rect.height) rawRect->sizeDelta({rect.width, rect.width / r});
    else rawRect->sizeDelta({r * rect.height, rect.height});
}

void ObjectPreview::Clear() {
    // Makes repeated calls harmless, as when OnDisable is followed by OnDestroy, so a handle is
    // returned once.
    if (!currentTextureHandle) return;
    // Not made anew while objects are being torn down.
    if (PrefabPreviewCache* cache = PrefabPreviewCache::Existing()) cache->ReturnHandle(currentTextureHandle);
    if (rawImage) rawImage->texture(nullptr);
    currentTextureHandle.reset();
}

std::shared_ptr<Platform::Render::Texture> ObjectPreview::Texture() const {
    // Only a picture visible in the hierarchy counts, and the prefab preview is checked before the
    // sprite.
    if (rawImage && rawImage->gameObject()->activeInHierarchy()) return rawImage->texture();
    if (image && image->gameObject()->activeInHierarchy() && image->sprite()) return image->sprite()->texture();
    return nullptr;
}

void ObjectPreview::ToggleSubGameObjects() {
    // The platform has no editor-only flags: the children are shown or hidden.
    for (auto* child : {static_cast<Platform::Component*>(image), static_cast<Platform::Component*>(rawImage)})
        if (child) child->gameObject()->SetActive(!child->gameObject()->activeSelf());
}
