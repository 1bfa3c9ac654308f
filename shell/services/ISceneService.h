#pragma once

#include <functional>
#include <string>

class ISceneService {
public:
    using Completion = std::function<void()>;
    // Load progress from 0 to 1.
    using Progression = std::function<void(float)>;

    virtual ~ISceneService() = default;
    // Additive; either callback may be empty.
    virtual void LoadScene(const std::string& sceneName, Completion onLoaded, Progression progression) = 0;
    virtual void UnloadScene(const std::string& sceneName, Completion onUnloaded, Progression progression) = 0;
};
