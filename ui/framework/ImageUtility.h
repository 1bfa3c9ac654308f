// Colours an image from a hexadecimal text ("#RRGGBB" or "RRGGBBAA"); listeners set up with a
// screen call it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Image;
}

namespace Zelt::UI {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

class ImageUtility : public Platform::Behaviour {
public:
    Platform::Ui::Image* image = nullptr;  // the own object's image unless set

    void Awake() override;

    void SetColor(const std::string& hex);
    // Magenta for a text under 6 characters; FormatException for a pair that is not hexadecimal
    // or a text too short without its "#".
    static Color32 HexToColor(const std::string& hex);
    void ClearMaterial();
};

}  // namespace Zelt::UI
