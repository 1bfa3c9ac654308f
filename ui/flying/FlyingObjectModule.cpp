/*
 * Carries a flight record from listing to the pool. CreateFlyingObject lists it,
 * ResumeFlyingObject resolves its named ends, takes an instance and starts the behaviour's
 * routine, and WatchFlight runs beside that routine to notice its end. A started flight finishes
 * through EndFlight, FailFlight or CancelFlyingObject, which mark the record, unlist it and give
 * the instance back. The record's gameObject and isDestroyed tell these methods whether it has
 * started or ended. Initialize has to come first, as it sets up the canvas rectangle, targets and
 * layers.
 */
#include "ui/flying/FlyingObjectModule.h"

#include <algorithm>
#include <exception>

#include "framework/logging/Dbg.h"
#include "framework/pools/GameObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/flying/IFlyingObject.h"

using Platform::float3;
using Zelt::Framework::Utils::Dbg;
using Zelt::Framework::Utils::GameObjectPool;

namespace {

// Removes each occurrence of the record, as one whose start and target ids are equal is listed
// twice under that id. The list stays in the map even when empty, hence the emptiness test in
// HasFlyingObject.
void EraseFrom(Platform::OrderedMap<std::string, FlyingObjectModule::FlightList>& map, const std::string& key,
               const std::shared_ptr<FlyingObjectData>& data) {
    if (key.empty()) return;
    if (auto* list = map.Find(key)) std::erase(*list, data);
}

// A flight's object, if it still lives, hidden and handed back for the next flight.
void ReturnToPool(const FlyingObjectData& data) {
    if (Platform::GameObject* instance = data.gameObject.Get()) {
        instance->SetActive(false);
        GameObjectPool::Instance().PoolGameObject(instance);
    }
}

}  // namespace

void FlyingObjectModule::Initialize() {
    targetRootRect = targetRoot ? dynamic_cast<Platform::Ui::RectTransform*>(targetRoot->transform()) : nullptr;
    if (targetRoot) {
        for (FlyingObjectTarget* target : targetRoot->GetComponentsInChildren<FlyingObjectTarget>(true)) {
            target->OnRegistered(this);
            if (target->IsDynamic()) {
                // The handler holds a Ref and tests it, so a target that outlives the module does
                // not call into it.
                Platform::Ref<FlyingObjectModule> self(this);
                target->OnPositionChanged.Add([self](const std::string& id) {
                    if (self) self->HandleTargetMoved(id);
                });
            }
        }
    }
    for (const LayerData& layer : layers) layerMap.Add(layer.id, layer.transform);
}

// Keeps the function, not a position: it is called on each lookup, so a moving target gives its
// current place.
void FlyingObjectModule::RegisterTarget(const std::string& id, std::function<float3()> worldPosition) {
    targets.Set(id, std::move(worldPosition));
}

float3 FlyingObjectModule::TargetViewportPoint(const std::string& id) const {
    const auto* target = targets.Find(id);
    if (!target) return {};
    return UIViewportPoint((*target)());
}

float3 FlyingObjectModule::UIViewportPoint(float3 world) {
    // The minimum of 1 prevents a division by zero. On a 1920 by 1080 screen the pixel (960, 270)
    // becomes (0.5, 0.25).
    const float w = static_cast<float>(std::max(1, Platform::Screen::width()));
    const float h = static_cast<float>(std::max(1, Platform::Screen::height()));
    return {world.x / w, world.y / h, 0};
}

Platform::Transform* FlyingObjectModule::GetLayerTransform(const std::string& layer) const {
    const std::string id = layer.empty() ? "Default" : layer;
    // A layer listed with a null transform, as "Default" is initially, falls back to the canvas
    // root like an unknown one.
    if (const auto* found = layerMap.Find(id); found && *found) return *found;
    return targetRoot ? targetRoot->transform() : nullptr;
}

FlyingObjectModule::FlightList* FlyingObjectModule::GetFlyingObjectsWithId(const std::string& id) {
    return activeObjects.Find(id);
}

bool FlyingObjectModule::HasFlyingObject() const {
    return std::any_of(activeObjects.begin(), activeObjects.end(), [](const auto& entry) { return !entry.second.empty(); });
}

// Listing comes before the start so that a flight ending inside ResumeFlyingObject can be
// unlisted. Such a flight raises reached and destroyed before created.
void FlyingObjectModule::CreateFlyingObject(const std::shared_ptr<FlyingObjectData>& data, bool createPaused) {
    if (!data) return;
    activeObjects.GetOrAdd(data->assetPath).push_back(data);
    if (!createPaused) ResumeFlyingObject(data);
    Raise(OnFlyingObjectCreated, data);
}

void FlyingObjectModule::ResumeFlyingObject(const std::shared_ptr<FlyingObjectData>& data) {
    if (!data || data->gameObject || data->isDestroyed) return;
    // An unknown id is no error: the viewport point already in the record is used. A known one
    // also lists the flight under that id, where HandleTargetMoved looks it up.
    if (!data->targetId.empty() && targets.Find(data->targetId)) {
        data->endViewportPosition = TargetViewportPoint(data->targetId);
        objectsByTarget.GetOrAdd(data->targetId).push_back(data);
    }
    if (!data->startId.empty() && targets.Find(data->startId)) {
        data->startViewportPosition = TargetViewportPoint(data->startId);
        objectsByTarget.GetOrAdd(data->startId).push_back(data);
    }
    // Has to follow both lookups and precede StartFlying, because the behaviours compute their
    // duration from the canvas points.
    if (targetRootRect) data->UpdateCanvasPositions(*targetRootRect);

    Platform::GameObject* instance = nullptr;
    std::string reason;
    try {
        instance = GameObjectPool::Instance().GetGameObject(data->assetPath);
    } catch (const std::exception& e) {
        // A template that throws while it builds ends the flight as a missing one does, so the
        // flight is unlisted and its counter is not left holding the coins back.
        reason = std::string(" (") + e.what() + ")";
    }
    if (!instance) {
        FailFlight(data, "Flying object template not found: " + data->assetPath + reason);
        return;
    }
    instance->transform()->SetParent(GetLayerTransform(data->layer), false);
    // Flights change these values, as StarFlyingObject does with its angle, so a reused instance
    // is reset here.
    instance->transform()->localScale({1, 1, 1});
    instance->transform()->localEulerAngles({0, 0, 0});
    // Marks the flight as started and lets FailFlight return the instance from here on.
    data->gameObject = instance;

    auto* flying = instance->GetComponent<IFlyingObject>();
    auto* behaviour = dynamic_cast<Platform::Behaviour*>(flying);
    if (!behaviour) {
        FailFlight(data, "Flying object template has no flight behaviour: " + data->assetPath);
        return;
    }
    Platform::Ref<FlyingObjectModule> self(this);
    // The behaviour calls this before the record's own onReached, so isReached is already set when
    // that runs.
    std::function<void()> arrival = [self, data] {
        data->isReached = true;
        if (self) self->Raise(self->OnFlyingObjectReached, data);
    };
    Platform::Routine routine;
    try {
        // StartFlying checks the record's class before it creates the routine, so a mismatch
        // throws here and not in a later frame.
        routine = flying->StartFlying(data, std::move(arrival));
    } catch (const std::exception& e) {
        FailFlight(data, e.what());
        return;
    }
    instance->SetActive(true);
    const Platform::RoutineHandle flight = behaviour->StartCoroutine(std::move(routine));
    // A DefaultFlyingObject whose start and end coincide takes this path; no watcher is needed.
    if (!flight.IsRunning()) {
        // The whole flight ran in its first step.
        EndFlight(data);
        return;
    }
    running.push_back({data, {flight, StartCoroutine(WatchFlight(data, flight))}});
}

// Takes its arguments by value, since the routine lives on after ResumeFlyingObject has returned.
Platform::Routine FlyingObjectModule::WatchFlight(std::shared_ptr<FlyingObjectData> data, Platform::RoutineHandle flight) {
    // Started after the flight's routine, so it sees that routine end in the same frame.
    co_await Platform::Wait::Until([flight] { return !flight.IsRunning(); });
    EndFlight(data);
}

// Reached is not raised here, as the arrival callback does that during the flight. The mark is set
// first, so a handler that cancels this flight changes nothing, and handlers still find the record
// listed and its instance in place.
void FlyingObjectModule::EndFlight(const std::shared_ptr<FlyingObjectData>& data) {
    data->isDestroyed = true;
    Raise(OnFlyingObjectDestroyed, data);
    Unlist(data);
    std::erase_if(running, [&data](const auto& entry) { return entry.first == data; });
    ReturnToPool(*data);
}

// Raises reached although nothing flew, so that listeners counting arrivals are not left waiting.
// The record's own onReached is not called.
void FlyingObjectModule::FailFlight(const std::shared_ptr<FlyingObjectData>& data, const std::string& error) {
    Dbg::LogError(error);
    data->isReached = true;
    data->isDestroyed = true;
    Raise(OnFlyingObjectReached, data);
    Raise(OnFlyingObjectDestroyed, data);
    Unlist(data);
    ReturnToPool(*data);
}

// Looks the record up by its present keys, so assetPath, targetId and startId must not change
// while it is listed.
void FlyingObjectModule::Unlist(const std::shared_ptr<FlyingObjectData>& data) {
    EraseFrom(activeObjects, data->assetPath, data);
    EraseFrom(objectsByTarget, data->targetId, data);
    EraseFrom(objectsByTarget, data->startId, data);
}

void FlyingObjectModule::CancelFlyingObject(const std::shared_ptr<FlyingObjectData>& data, bool silent) {
    if (!data || !data->gameObject || data->isDestroyed) return;
    for (auto it = running.begin(); it != running.end(); ++it) {
        if (it->first != data) continue;
        // Both routines stop before any event is raised; a watcher left running would see the
        // flight end and call EndFlight as well.
        it->second.flight.Stop();
        it->second.watcher.Stop();
        running.erase(it);
        break;
    }
    data->isReached = true;
    data->isDestroyed = true;
    // Silent leaves out the events only; marking, unlisting and pooling happen either way.
    if (!silent) {
        Raise(OnFlyingObjectReached, data);
        Raise(OnFlyingObjectDestroyed, data);
    }
    Unlist(data);
    ReturnToPool(*data);
}

// Works on copies, because each cancel erases from the live lists and handlers may add to them.
// Within a template path the newest flight goes first. Paused flights stay listed, and one that a
// handler has already ended is passed over.
void FlyingObjectModule::CancelAllFlyingObjects(bool silent) {
    std::vector<FlightList> lists;
    for (const auto& [path, list] : activeObjects) lists.push_back(list);
    for (const FlightList& list : lists)
        for (auto it = list.rbegin(); it != list.rend(); ++it) CancelFlyingObject(*it, silent);
}

void FlyingObjectModule::HandleTargetMoved(const std::string& id) {
    const auto* list = objectsByTarget.Find(id);
    if (!list || !targets.Find(id) || !targetRootRect) return;
    // Copied because looking up the target runs a registered function, which could alter the live
    // list.
    const FlightList flights = *list;
    for (const auto& data : flights) {
        // The list also holds flights that only start at this target; their start stays where it
        // was.
        if (data->targetId != id) continue;
        data->endViewportPosition = TargetViewportPoint(id);
        data->UpdateCanvasPositions(*targetRootRect);
    }
}

void FlyingObjectModule::Raise(const FlightEvent& event, const std::shared_ptr<FlyingObjectData>& data) {
    std::shared_ptr<FlyingObjectEventArgs> args = eventArgsPool.Get();
    args->data = data;
    // The destructor gives the arguments back even when a handler throws. They are returned only
    // after the event, so one raised inside a handler gets its own instance.
    struct GiveBack {
        FlyingObjectModule* module;
        std::shared_ptr<FlyingObjectEventArgs>& args;
        ~GiveBack() { module->eventArgsPool.Pool(std::move(args)); }
    } giveBack{this, args};
    event.Invoke(this, *args);
}
