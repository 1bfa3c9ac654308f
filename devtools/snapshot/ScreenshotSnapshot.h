// "Screenshot.png": what every camera on an active object sees, side by side, 1080 x 1920 each.
#pragma once

#include "devtools/snapshot/ISnapshot.h"
#include "platform/render/Texture.h"

namespace Zelt::Dev::Snapshot {

class ScreenshotSnapshot : public ISnapshot {
public:
    static constexpr int Width = 1080;
    static constexpr int Height = 1920;

    std::string FileName() const override { return "Screenshot.png"; }
    // Without a camera the part fails (its failure text stands in for the picture).
    Platform::Task<std::vector<std::uint8_t>> Take() override;
    // The picture before encoding; InvalidOperationException without a camera.
    static Platform::Render::PixelImage Capture();
};

}  // namespace Zelt::Dev::Snapshot
