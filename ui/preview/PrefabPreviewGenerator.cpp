/*
 * Builds a temporary copy of a template at a remote spot, measures its visible renderers, points a
 * disabled camera at them and captures one picture. The constructor makes the camera once and
 * RenderPreview reuses it, setting its position, view size and target size anew for each capture.
 * OutputSize decides the pixel size, and its refusal means no capture takes place.
 */
#include "ui/preview/PrefabPreviewGenerator.h"

#include <cmath>
#include <vector>

#include "platform/core/Guid.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldRenderer.h"

using Platform::GameObject;

PrefabPreviewGenerator::PrefabPreviewGenerator() {
    GameObject* go = GameObject::Create("_PrefabPreviewGeneratorCamera");
    go->transform()->position({WorldPosition.x, WorldPosition.y, 0});
    Platform::Object::DontDestroyOnLoad(go);
    renderCamera = go->AddComponent<Platform::Camera>();
    // Renders only when asked, never into the frame.
    renderCamera->enabled(false);
    // Alpha 0 leaves the area around the template transparent.
    renderCamera->backgroundColor({0, 0, 0, 0});
}

PrefabPreviewGenerator::~PrefabPreviewGenerator() = default;

bool PrefabPreviewGenerator::OutputSize(float boundsWidth, float boundsHeight, int width, int height, int& outWidth,
                                        int& outHeight) {
    outWidth = outHeight = 0;
    // The negated form refuses NaN as well as zero and negative bounds.
    if (!(boundsWidth > 0) || !(boundsHeight > 0) || width < 1 || height < 1) return false;
    const float aspect = boundsWidth / boundsHeight;
    // Fits the bounds' aspect inside the request. For 100x100, bounds of 2x1 give 100 < 200, so
    // 100x50; bounds of 1x2 give 50x100. Bounds of 300x1 truncate to a height of 0 and fail.
    if (static_cast<float>(width) < aspect * static_cast<float>(height)) {
        outWidth = width;
        outHeight = static_cast<int>(static_cast<float>(width) / aspect);
    } else {
        outWidth = static_cast<int>(aspect * static_cast<float>(height));
        outHeight = height;
    }
    return outWidth >= 1 && outHeight >= 1;
}

// Assigns the texture only on success, so the caller must pass an empty one to recognise a
// failure.
void PrefabPreviewGenerator::RenderPreview(const Platform::Prefab& prefab, int width, int height,
                                           std::shared_ptr<Platform::Render::Texture>& texture) {
    GameObject* instance = prefab.Build(nullptr);
    if (!instance) return;
    instance->transform()->position({WorldPosition.x, WorldPosition.y, 0});
    instance->transform()->localEulerAngles({0, 0, 0});
    std::vector<GameObject*> tree;
    instance->CollectTree(tree, false);
    // Particle objects are switched off before measuring, so they neither widen the bounds nor
    // appear in the picture.
    for (GameObject* g : tree)
        if (g->GetComponent<Platform::ParticleSystem>()) g->SetActive(false);
    // Starting from the template's origin keeps that point in the frame: one renderer spanning x
    // 5001 to 5003 gives a width of 3, centred on 5001.5.
    float minX = WorldPosition.x, minY = WorldPosition.y, maxX = WorldPosition.x, maxY = WorldPosition.y;
    tree.clear();
    instance->CollectTree(tree, false);
    for (GameObject* g : tree) {
        if (!g->activeInHierarchy()) continue;
        for (auto* renderer : g->GetComponents<Platform::Render::WorldRenderer>()) {
            Platform::Rect b;
            if (!renderer->enabled() || !renderer->GetBounds(b)) continue;
            minX = std::min(minX, b.x);
            minY = std::min(minY, b.y);
            maxX = std::max(maxX, b.x + b.width);
            maxY = std::max(maxY, b.y + b.height);
        }
    }
    const float boundsWidth = maxX - minX;
    const float boundsHeight = maxY - minY;
    int outWidth = 0, outHeight = 0;
    if (renderCamera && OutputSize(boundsWidth, boundsHeight, width, height, outWidth, outHeight)) {
        renderCamera->transform()->position({(minX + maxX) / 2, (minY + maxY) / 2, -10});
        // The orthographic size is half the visible height; the width follows from the target's
        // aspect, which matches the bounds up to truncation.
        renderCamera->orthographicSize(boundsHeight / 2);
        renderCamera->SetTargetSize(outWidth, outHeight);
        Platform::Render::RenderTexture target(outWidth, outHeight);
        Platform::Render::PixelImage image = target.CaptureCamera(*renderCamera);
        if (image.width == outWidth && image.height == outHeight) {
            texture = Platform::Render::Texture::FromPixels(outWidth, outHeight, image.rgba,
                                                           prefab.path() + " - " + Platform::Guid::NewGuid().ToString());
        }
    }
    // Reached with or without a picture. Immediate removal keeps this copy out of the next capture
    // at the same spot.
    Platform::Object::DestroyImmediate(instance);
}
