// Renders a template off screen, far from everything else, through an orthographic camera that
// frames the template's renderers, into a texture of the wanted size at the template's aspect.
#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace Platform {
class Camera;
class Prefab;
}  // namespace Platform
namespace Platform::Render {
class Texture;
}

class PrefabPreviewGenerator {
public:
    static constexpr Platform::float2 WorldPosition{5000, 5000};

    PrefabPreviewGenerator();
    ~PrefabPreviewGenerator();
    PrefabPreviewGenerator(const PrefabPreviewGenerator&) = delete;
    PrefabPreviewGenerator& operator=(const PrefabPreviewGenerator&) = delete;

    // The texture is replaced by the picture (or left empty when the template draws nothing or
    // the output would be under a pixel). Output: (width, width / aspect) when width < aspect x
    // height, else (aspect x height, height), truncated.
    void RenderPreview(const Platform::Prefab& prefab, int width, int height,
                       std::shared_ptr<Platform::Render::Texture>& texture);
    // The output size rule on its own; false for zero bounds or an output under a pixel.
    static bool OutputSize(float boundsWidth, float boundsHeight, int width, int height, int& outWidth, int& outHeight);

    Platform::Camera* renderCamera = nullptr;
};
