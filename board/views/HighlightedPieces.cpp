// The tutorial highlight's board pieces, found beside the board's grid and views: the highlight
// module sits below the board and includes neither.
#include <algorithm>

#include "board/grid/GridElementExtensions.h"
#include "board/entityview/ViewController.h"
#include "platform/engine/GameObject.h"
#include "shell/tutorial/HighlightModule.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

void HighlightModule::HighlightPieces(const std::vector<std::string>& pieceIds, bool useSortingOrder) {
    auto& game = *Contexts::sharedInstance().game;
    for (const auto& pieceId : pieceIds) {
        // A copy: activating objects must not disturb the index set being walked.
        const auto entities = ContextsExtensions::GetEntitiesWithConfigId(game, pieceId);
        for (GameEntity* entity : entities) {
            if (!entity->hasGridElementPosition()) continue;
            Platform::GameObject* viewObject = nullptr;
            if (entity->hasView() && entity->view()->controller) viewObject = entity->view()->controller->gameObject();
            if (useSortingOrder && viewObject) {
                // Lifted once: a second record would take the lifted layer as the one to restore.
                const bool lifted = std::any_of(sortingGroups.begin(), sortingGroups.end(),
                                                [&](const Lifted& l) { return l.object.Get() == viewObject; });
                if (!lifted) Lift(viewObject);
                continue;
            }
            const Platform::int2 origin = GridElementExtensions::GetGridPosition(*entity->gridElementPosition());
            const Platform::int2 size = GridElementExtensions::GetGridElementSize(*entity);
            for (const auto& cell : GridElementExtensions::GetGridPositions(origin, size)) ShowTile(cell);
        }
    }
    BoardHighlighted();
}
