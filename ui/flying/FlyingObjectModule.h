// Runs the flights of the UI: takes a pooled instance of the flight's template, places it under
// a layer of the flight canvas, runs its flight behaviour across frames, raises created, reached
// and destroyed events and pools the instance when the flight is over. Positions are exchanged
// as viewport points; named targets (FlyingObjectTarget) are registered at Initialize.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/pools/ObjectPool.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/OrderedMap.h"
#include "platform/engine/Routine.h"
#include "ui/flying/FlyingObjectEventArgs.h"
#include "ui/framework/UIModule.h"

namespace Platform {
class Camera;
class GameObject;
class Transform;
}  // namespace Platform
namespace Platform::Ui {
class RectTransform;
}

class FlyingObjectData;

class FlyingObjectModule : public Zelt::UI::UIModule {
public:
    using FlightEvent = Platform::Event<FlyingObjectModule*, const FlyingObjectEventArgs&>;
    using FlightList = std::vector<std::shared_ptr<FlyingObjectData>>;

    struct LayerData {
        std::string id;
        Platform::Transform* transform = nullptr;
    };

    FlightEvent OnFlyingObjectCreated;
    FlightEvent OnFlyingObjectReached;
    FlightEvent OnFlyingObjectDestroyed;

    // Set by the scene's builder: the flight canvas (its rectangle gives the canvas size) and the
    // camera of the UI.
    Platform::GameObject* targetRoot = nullptr;
    Platform::Camera* uiCamera = nullptr;
    std::vector<LayerData> layers{{"Default", nullptr}};

    void Initialize() override;
    void Destroy() override {}

    // Lists the flight under its template path and, unless paused, starts it.
    void CreateFlyingObject(const std::shared_ptr<FlyingObjectData>& data, bool createPaused = false);
    // Starts a flight once: one that has an instance already, or has ended, is left alone. A
    // template the pool cannot give ends the flight at once (reached and destroyed are raised).
    void ResumeFlyingObject(const std::shared_ptr<FlyingObjectData>& data);
    // Ends a started flight now; a paused one is left as it is.
    void CancelFlyingObject(const std::shared_ptr<FlyingObjectData>& data, bool silent);
    void CancelAllFlyingObjects(bool silent);

    // The live list of flights of a template path, or null.
    FlightList* GetFlyingObjectsWithId(const std::string& id);
    bool HasFlyingObject() const;
    void RegisterTarget(const std::string& id, std::function<Platform::float3()> worldPosition);
    bool HasTarget(const std::string& id) const { return targets.Find(id) != nullptr; }
    Platform::Transform* GetLayerTransform(const std::string& layer) const;

    // The viewport point of a registered target; the origin for an unknown id.
    Platform::float3 TargetViewportPoint(const std::string& id) const;
    // A world position of the UI as a viewport point: the canvases draw over the screen, so
    // their world positions are pixels.
    static Platform::float3 UIViewportPoint(Platform::float3 world);
    Platform::Ui::RectTransform* TargetRootRect() const { return targetRootRect; }

private:
    struct Running {
        Platform::RoutineHandle flight;   // the behaviour's routine, on the instance
        Platform::RoutineHandle watcher;  // the module's wait for its end
    };

    void HandleTargetMoved(const std::string& id);
    void Raise(const FlightEvent& event, const std::shared_ptr<FlyingObjectData>& data);
    void Unlist(const std::shared_ptr<FlyingObjectData>& data);
    void EndFlight(const std::shared_ptr<FlyingObjectData>& data);
    void FailFlight(const std::shared_ptr<FlyingObjectData>& data, const std::string& error);
    Platform::Routine WatchFlight(std::shared_ptr<FlyingObjectData> data, Platform::RoutineHandle flight);

    Platform::Ui::RectTransform* targetRootRect = nullptr;
    Zelt::Framework::Utils::ObjectPool<std::shared_ptr<FlyingObjectEventArgs>> eventArgsPool{
        [] { return std::make_shared<FlyingObjectEventArgs>(); },
        [](std::shared_ptr<FlyingObjectEventArgs>& args) { args->data.reset(); }};
    Platform::OrderedMap<std::string, FlightList> activeObjects;
    Platform::OrderedMap<std::string, FlightList> objectsByTarget;
    Platform::OrderedMap<std::string, std::function<Platform::float3()>> targets;
    Platform::OrderedMap<std::string, Platform::Transform*> layerMap;
    std::vector<std::pair<std::shared_ptr<FlyingObjectData>, Running>> running;
};
