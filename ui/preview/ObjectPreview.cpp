#include "ui/preview/ObjectPreview.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "ui/framework/SpriteLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigEntity.h"

using Platform::GameObject;
using Platform::Ui::RectTransform;

void ObjectPreview::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    rectTransform = dynamic_cast<RectTransform*>(transform());
    GameObject* imageObject = GameObject::Create("_Image", transform());
    auto* imageRect = imageObject->AddComponent<RectTransform>();
    imageObject->SetActive(false);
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

void ObjectPreview::ObjectID(const std::string& value) {
    if (!objectId.empty() && objectId == value) return;
    objectId = value;
    if (gameObject()->activeInHierarchy()) UpdateView();
}

void ObjectPreview::UpdateView() {
    Initialize();
    if (objectId.empty()) return;
    ConfigEntity* config = ConfigManager::GetConfig(objectId);
    if (config && config->hasInfo() && !config->info()->image.empty()) {
        image->sprite(Zelt::UI::SpriteLoader::GetSprite(config->info()->image));
        image->gameObject()->SetActive(true);
        rawImage->gameObject()->SetActive(false);
    }
}
