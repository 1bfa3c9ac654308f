// What a template preview is asked for: the template's resource path and the wanted texture size.
#pragma once

#include <memory>
#include <string>

namespace Platform::Render {
class Texture;
}

struct PrefabPreviewDefinition {
    struct Size {
        int x = 0;
        int y = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };
    std::string prefabPath;
    Size size;
};

// Records of an older preview cache; nothing creates them.
struct CachedPrefabPreview {
    PrefabPreviewDefinition definition;
    std::shared_ptr<Platform::Render::Texture> texture2D;
    int usageCount = 0;
    float timerToDestroy = 0;
};

// A wait condition of one render: a routine waits while neither done nor failed.
struct PrefabPreviewOperation {
    PrefabPreviewDefinition definition;
    std::shared_ptr<Platform::Render::Texture> texture2D;
    bool isDone = false;
    bool isCanceled = false;
    bool isError = false;
    std::string errorText;
    bool IsDone() const { return isDone || isError; }
};
