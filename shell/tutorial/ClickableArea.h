// A graphic that draws nothing and takes every touch except inside its listed rectangles.
#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/RectTransform.h"

class ClickableArea : public Platform::Ui::Graphic, public Platform::Ui::ICanvasRaycastFilter {
public:
    void Populate(std::vector<Platform::Ui::Mesh>&) override {}
    bool IsRaycastLocationValid(Platform::float2 screenPoint, const Platform::Camera* eventCamera) const override;

    std::vector<Platform::Ref<Platform::Ui::RectTransform>> rectTransforms;
    int selected = -1;  // kept, never read
};
