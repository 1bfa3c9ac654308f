#pragma once

#include <string>

namespace Platform {
class GameObject;
class Transform;
}

class IAssetService {
public:
    virtual ~IAssetService() = default;
    virtual Platform::Transform* GetParentTransform() = 0;
    // An active instance of the template at that resource path, or null.
    virtual Platform::GameObject* GetAsset(const std::string& path) = 0;
    virtual void ReturnAsset(Platform::GameObject* instance) = 0;
};
