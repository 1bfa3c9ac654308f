/*
 * Shows, moves and hides UI views that follow game entities, taking the views from a pool.
 * Initialize sets up collectors that gather moved owners, camera moves and destroyed entities;
 * Cleanup works through them and empties each one it has handled. Placement projects an owner's
 * anchor to the viewport and compares the result with the OnScreen component of each assigned UI
 * entity, which remembers the outcome of the last update.
 */
#include "board/systems/ContextUISystem.h"

#include <string>
#include <vector>

#include "board/contextui/ContextUIExtensions.h"
#include "board/contextui/ContextUIModule.h"
#include "board/contextui/ContextUIObject.h"
#include "framework/logging/Dbg.h"
#include "framework/pools/GameObjectPool.h"
#include "platform/ecs/Collector.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIManager.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/game/GameComponentsLookup.h"
#include "world/game/GameMatcher.h"

using L = GameComponentsLookup;
using Zelt::Framework::Utils::Dbg;

namespace {
template <typename TEntity>
std::vector<GameEntity*> Taken(Platform::Ecs::Collector& collector) {
    // A snapshot, so changes to components inside a loop cannot disturb the set being walked.
    std::vector<GameEntity*> out;
    for (Platform::Ecs::Entity* e : collector.collectedEntities()) out.push_back(static_cast<GameEntity*>(e));
    return out;
}

void Pool(Zelt::Framework::Utils::GameObjectPool& pool, GameEntity& ui) {
    ContextUIObject* view = ui.activeContextUIView()->view;
    // The component goes even when its view is null; otherwise the view is hidden and pooled
    // first, and the UI entity keeps no reference to it.
    if (view) {
        view->Hide();
        pool.PoolGameObject(view->gameObject());
    }
    ui.RemoveActiveContextUIView();
}
}  // namespace

ContextUISystem::ContextUISystem(Contexts& contexts)
    : game_(*contexts.game), pool_(&Zelt::Framework::Utils::GameObjectPool::Instance()) {}

// Defined here, where Collector is a complete type; the header only declares it, and the
// unique_ptr members need it whole to delete it.
ContextUISystem::~ContextUISystem() = default;

void ContextUISystem::Initialize() {
    contextUIGroup_ =
        &game_.GetGroup(GameMatcher::AllOf({L::AssignedContextUIs}).NoneOf({L::Destroyed, L::DestroyView}));
    positionCollector_ = game_.CreateCollector(
        GameMatcher::AllOf({L::AssignedContextUIs, L::Position}).NoneOf({L::Destroyed, L::DestroyView}));
    cameraCollector_ = game_.CreateCollector(GameMatcher::AllOf({L::Camera, L::Position}));
    destroyEntityCollector_ =
        game_.CreateCollector(GameMatcher::AllOf({L::AssignedContextUIs}).AndAnyOf({L::Destroyed, L::DestroyView}));
    destroyContextUICollector_ = game_.CreateCollector(
        GameMatcher::AllOf({L::ContextUIObject, L::ActiveContextUIView}).AndAnyOf({L::Destroyed, L::DestroyView}));
}

bool ContextUISystem::ResolveUI() {
    if (!camera)
        if (auto* module = Zelt::UI::UIManager::GetModule<Zelt::UI::UICameraModule>()) camera = module->Camera();
    if (!contextUIParent)
        if (auto* module = Zelt::UI::UIManager::GetModule<ContextUIModule>()) contextUIParent = module->Parent();
    return static_cast<bool>(camera);
}

void ContextUISystem::Cleanup() {
    // Initialize creates the group and the collectors together, so this one check covers them all.
    if (contextUIGroup_ == nullptr) return;
    bool updatedAll = false;
    if (cameraCollector_->count() > 0) {
        // A camera move shifts the viewport points of owners that stood still too.
        for (GameEntity* owner : contextUIGroup_->GetEntities<GameEntity>()) UpdateEntityContextUI(*owner);
        cameraCollector_->ClearCollectedEntities();
        updatedAll = true;
    }
    if (positionCollector_->count() > 0) {
        // After a full update the moved owners are already placed, but they are still cleared so
        // the next pass does not repeat them.
        if (!updatedAll)
            for (GameEntity* owner : Taken<GameEntity>(*positionCollector_)) UpdateEntityContextUI(*owner);
        positionCollector_->ClearCollectedEntities();
    }
    if (destroyEntityCollector_->count() > 0) {
        for (GameEntity* owner : Taken<GameEntity>(*destroyEntityCollector_)) {
            if (!owner->hasAssignedContextUIs() || !owner->assignedContextUIs()->data) continue;
            // A copy, so the loop holds whatever RemoveContextUI does to the owner's list.
            const auto entries = *owner->assignedContextUIs()->data;
            for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                ContextUIExtensions::RemoveContextUI(*owner, it->pathToPrefab);
        }
        destroyEntityCollector_->ClearCollectedEntities();
    }
    if (destroyContextUICollector_->count() > 0) {
        // Comes after the owners' step, so a UI entity flagged there can be pooled in the same
        // pass; one whose view is already back is skipped.
        for (GameEntity* ui : Taken<GameEntity>(*destroyContextUICollector_))
            if (ui->hasActiveContextUIView()) Pool(*pool_, *ui);
        destroyContextUICollector_->ClearCollectedEntities();
    }
}

void ContextUISystem::UpdateEntityContextUI(GameEntity& owner) {
    if (!owner.hasAssignedContextUIs() || !owner.hasPosition()) {
        Dbg::LogWarning("Invalid entity " + owner.ToString());
        return;
    }
    if (!ResolveUI()) return;
    const Platform::float3 offset = owner.hasContextUIAnchor() ? owner.contextUIAnchor()->offset : Platform::float3{};
    const Platform::float3 v = camera.Get()->WorldToViewportPoint(owner.position()->value + offset);
    // The margin is a tenth of the viewport beyond each edge: x = 1.05 still counts as on screen,
    // x = 1.1 does not.
    const bool onScreen = v.x > ScreenMin && v.x < ScreenMax && v.y > ScreenMin && v.y < ScreenMax;
    if (!owner.assignedContextUIs()->data) return;
    const auto entries = *owner.assignedContextUIs()->data;
    for (const auto& entry : entries) {
        // An entry whose entity has gone is left for its owner to clear.
        GameEntity* ui = ContextsExtensions::GetEntityWithUniqueId(game_, entry.uid);
        if (ui == nullptr || !ui->hasContextUIObject()) continue;
        // Three cases follow: still on screen moves the view, newly on screen takes one from the
        // pool, and no longer on screen gives it back.
        if (onScreen && ui->hasOnScreen()) {
            ui->ReplaceOnScreen({v.x, v.y});
            if (ui->hasActiveContextUIView() && ui->activeContextUIView()->view)
                ui->activeContextUIView()->view->RePosition({v.x, v.y});
        } else if (onScreen) {
            Platform::GameObject* instance = pool_->GetGameObject(ui->contextUIObject()->pathToPrefab);
            if (instance == nullptr) continue;
            auto* view = instance->GetComponent<ContextUIObject>();
            if (view == nullptr) {
                Dbg::LogError("Context UI template " + ui->contextUIObject()->pathToPrefab + " has no ContextUIObject");
                pool_->PoolGameObject(instance);
                continue;
            }
            // Marked only once a usable view is in hand, so an entry that failed above is tried
            // again at the next update.
            ui->AddOnScreen({v.x, v.y});
            instance->transform()->SetParent(contextUIParent.Get(), false);
            // A pooled instance may keep values from its last use, so scale and rotation are
            // reset.
            instance->transform()->localScale({1, 1, 1});
            instance->transform()->localEulerAngles({0, 0, 0});
            view->Show(&owner);
            view->RePosition({v.x, v.y});
            ui->AddActiveContextUIView(view);
        } else if (ui->hasOnScreen()) {
            ui->RemoveOnScreen();
            if (ui->hasActiveContextUIView()) Pool(*pool_, *ui);
        }
    }
}

void ContextUISystem::TearDown() {
    if (positionCollector_) positionCollector_->Deactivate();
    if (cameraCollector_) cameraCollector_->Deactivate();
}
