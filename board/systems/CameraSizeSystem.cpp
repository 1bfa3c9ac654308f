/*
 * Passes a changed camera size on to the camera controller and logs it.
 */
#include "board/systems/CameraSizeSystem.h"

#include "board/entityview/ICameraController.h"
#include "framework/logging/Dbg.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameMatcher.h"

CameraSizeSystem::CameraSizeSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::OrtographicSize().Added()) {}

void CameraSizeSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* e : entities) {
        // Read at execution, so a clamp written in place by CameraBoundsSystem beforehand is
        // included.
        const float size = e->ortographicSize()->value;
        if (ICameraController* controller = e->camera()->cameraController) controller->SetSize(size);
        Zelt::Framework::Utils::Dbg::Log(size);
    }
}
