/*
 * Turns pooled template instances into board and block views. Both factories follow one order:
 * fetch the instance, check for its view component through ViewOf, assign the data, Link, set the
 * transform, and Show last. The transform is written in full because a pooled object still carries
 * the values of its previous use.
 */
#include "board/views/ObjectUtils.h"

#include "board/session/SessionServices.h"
#include "board/views/BlockView.h"
#include "board/views/GridUtils.h"
#include "board/views/GridView.h"
#include "framework/logging/Dbg.h"
#include "platform/engine/GameObject.h"

using Zelt::Framework::Utils::Dbg;

namespace {
template <typename T>
T* ViewOf(Platform::GameObject* instance, const char* path) {
    if (!instance) return nullptr;
    T* view = instance->GetComponent<T>();
    if (!view) {
        Dbg::LogError(std::string("The template ") + path + " has no view behaviour");
        // An instance without the component is handed back, otherwise nobody would hold it any
        // more.
        SessionServices::Current().ReturnAsset(instance);
    }
    return view;
}
}  // namespace

GridView* ObjectUtils::CreateGrid(const GridData& gridData) {
    auto* grid = ViewOf<GridView>(SessionServices::Current().GetAsset(GridPrefab), GridPrefab);
    if (!grid) return nullptr;
    // Set before Show, which computes the background and text positions from it.
    grid->data = gridData;
    grid->Link();
    Platform::Transform* t = grid->transform();
    t->position({gridData.origin.x, gridData.origin.y, 0});
    t->eulerAngles({0, 0, 0});
    t->localScale({1, 1, 1});
    grid->Show();
    return grid;
}

BlockView* ObjectUtils::CreateBlock(const BlockData& blockData, const GridData& gridData, Platform::Transform* parent,
                                    bool isCentered) {
    auto* block = ViewOf<BlockView>(SessionServices::Current().GetAsset(BlockPrefab), BlockPrefab);
    if (!block) return nullptr;
    block->data = blockData;
    block->Link();
    Platform::Transform* t = block->transform();
    // Replaces the parent that Link may have set; false keeps the local values instead of the
    // world placement, and these are overwritten below anyway.
    t->SetParent(parent, false);
    Platform::float2 local = GridUtils::GetWorldPosition(blockData.gridPosition, gridData);
    if (isCentered) {
        const Platform::float2 board = GridUtils::GetBoardSize(gridData.gridSize, gridData.tileSize, gridData.spacing);
        // Shifts the cells so that the board's middle falls on the parent: with default sizes the
        // offset is 0.4875 - 1.9875 = -1.5, so columns 0 to 3 stand at -1.5 to 1.5.
        local += gridData.tileSize / 2 - board / 2;
    }
    t->localPosition({local.x, local.y, 0});
    t->localEulerAngles({0, 0, 0});
    t->localScale({gridData.tileSize.x, gridData.tileSize.y, 0});
    block->Show();
    return block;
}
