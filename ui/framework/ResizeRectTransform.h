// Sets the width or the height of its own rectangular transform; listeners call it.
#pragma once

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class RectTransform;
}

namespace Zelt::UI {

class ResizeRectTransform : public Platform::Behaviour {
public:
    void ResizeX(float newSize);
    void ResizeY(float newSize);

private:
    Platform::Ui::RectTransform* Own();
    Platform::Ui::RectTransform* t = nullptr;
};

}  // namespace Zelt::UI
