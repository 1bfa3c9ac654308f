/*
 * Renders the cameras one by one into a single reused target and copies each shot into its own
 * column of a wide picture, which Take then encodes as PNG. Having no camera or an empty encoding
 * throws, and CompletedTask turns that into a failed task.
 */
#include "devtools/snapshot/ScreenshotSnapshot.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

namespace Zelt::Dev::Snapshot {

Platform::Render::PixelImage ScreenshotSnapshot::Capture() {
    std::vector<Platform::Camera*> cameras;
    // A switched-off camera still counts; one on an inactive object does not.
    for (auto* camera : Platform::Object::FindObjectsOfType<Platform::Camera>(true))
        if (camera->gameObject() && camera->gameObject()->activeInHierarchy()) cameras.push_back(camera);
    if (cameras.empty()) throw Platform::InvalidOperationException("There is no camera to take a picture with.");
    Platform::Render::RenderTexture target(Width, Height);
    Platform::Render::PixelImage picture;
    picture.width = Width * static_cast<int>(cameras.size());
    picture.height = Height;
    // Zero-filled, so pixels that a smaller shot does not cover stay black.
    picture.rgba.assign(static_cast<std::size_t>(picture.width) * Height * 4, 0);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Platform::Render::PixelImage shot = target.CaptureCamera(*cameras[i]);
        // Limits the copy to the column, so a larger shot cannot run into its neighbour.
        const int w = std::min(shot.width, Width), h = std::min(shot.height, Height);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t from = (static_cast<std::size_t>(y) * shot.width + x) * 4;
                // Two cameras make rows of 2160 pixels, so pixel x = 5, y = 2 of the second goes
                // to (2 * 2160 + 1080 + 5) * 4 = 21620.
                const std::size_t to = (static_cast<std::size_t>(y) * picture.width + i * Width + x) * 4;
                // Copies red, green and blue only; alpha is filled in afterwards.
                std::copy_n(shot.rgba.begin() + from, 3, picture.rgba.begin() + to);
            }
    }
    // Opaque, as the RGB picture it is encoded to.
    for (std::size_t p = 3; p < picture.rgba.size(); p += 4) picture.rgba[p] = 255;
    return picture;
}

Platform::Task<std::vector<std::uint8_t>> ScreenshotSnapshot::Take() {
    return CompletedTask([] {
        auto png = Capture().EncodePNG(false);
        if (png.empty()) throw Platform::InvalidOperationException("The picture could not be encoded as PNG.");
        return png;
    });
}

}  // namespace Zelt::Dev::Snapshot
