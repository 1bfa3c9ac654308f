// Theme colour keys on an image or a text. They follow no theme: the colours stay as the
// screen set them.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Image;
class Text;
}  // namespace Platform::Ui

namespace Zelt::UI {

class ThemeImageColorBinder : public Platform::Behaviour {
public:
    std::string key;
    Platform::Ui::Image* image = nullptr;
    void UpdateColor() {}
};

class ThemeTextColorBinder : public Platform::Behaviour {
public:
    std::string key;
    Platform::Ui::Text* text = nullptr;
    void UpdateColor() {}
};

}  // namespace Zelt::UI
