// Places pooled context-UI objects over their owners while the owners' anchors are on screen:
// in the cleanup phase, updates the owners that moved (all of them when the camera moved), and
// takes the views of destroyed owners and destroyed context UIs back to the pool.
#pragma once

#include <memory>

#include "platform/ecs/ISystem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

class Contexts;
class GameContext;
class GameEntity;

namespace Platform::Ecs {
class Collector;
class Group;
}  // namespace Platform::Ecs
namespace Zelt::Framework::Utils {
class GameObjectPool;
}

class ContextUISystem : public Platform::Ecs::IInitializeSystem,
                        public Platform::Ecs::ICleanupSystem,
                        public Platform::Ecs::ITearDownSystem {
public:
    // On screen while the anchor's viewport point lies strictly inside this margin.
    static constexpr float ScreenMin = -0.1f;
    static constexpr float ScreenMax = 1.1f;

    explicit ContextUISystem(Contexts& contexts);
    ~ContextUISystem() override;
    void Initialize() override;
    void Cleanup() override;
    void TearDown() override;

    // The UI camera and the parent of shown views; the UI modules' when not set (or gone with
    // their scene).
    Platform::Ref<Platform::Camera> camera;
    Platform::Ref<Platform::Transform> contextUIParent;

private:
    void UpdateEntityContextUI(GameEntity& owner);
    // Looked up when there is first something to place, so a loop without UI stays quiet.
    bool ResolveUI();

    GameContext& game_;
    Zelt::Framework::Utils::GameObjectPool* pool_;
    Platform::Ecs::Group* contextUIGroup_ = nullptr;
    std::unique_ptr<Platform::Ecs::Collector> positionCollector_;
    std::unique_ptr<Platform::Ecs::Collector> cameraCollector_;
    std::unique_ptr<Platform::Ecs::Collector> destroyEntityCollector_;
    std::unique_ptr<Platform::Ecs::Collector> destroyContextUICollector_;
};
