// Shows a configured object by id as its Info sprite. Least form: objects whose configuration
// names only a template show nothing until template snapshots exist.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Image;
class RawImage;
class RectTransform;
}  // namespace Platform::Ui

class ObjectPreview : public Platform::Behaviour {
public:
    const std::string& ObjectID() const { return objectId; }
    void ObjectID(const std::string& value);

    void Awake() override { Initialize(); }
    void OnEnable() override;

    std::string objectId;
    Platform::Ui::Image* image = nullptr;        // child "_Image"
    Platform::Ui::RawImage* rawImage = nullptr;  // child "_RawImage"
    Platform::Ui::RectTransform* rectTransform = nullptr;
    bool isInitialized = false;

private:
    void Initialize();
    void UpdateView();
};
