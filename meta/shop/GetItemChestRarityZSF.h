// "GetItemChestRarity": draws a rarity for a chest product from the weight table of the bucket
// its purchase count selects, and records the chest definition used.
#pragma once

#include <string>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ZeltScriptProperty.h"
#include "world/config/ItemRarity.h"

class ItemChestConfigComponent;

class GetItemChestRarityZSF : public Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction {
public:
    // Configuration id of an ItemChestConfig entry.
    Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<std::string> definition;

    // A boxed ItemRarity; Common (with an error line) without a context or its product id.
    Platform::Value Execute(Zelt::Framework::Utils::ZeltScript::FunctionData& functionData) override;

    // The bucket the (purchaseCount + 1)-th purchase draws from: the last key k >= 1 that divides
    // purchaseCount + 1, in the table's order, else -1.
    static int SelectBucket(const ItemChestConfigComponent& chest, int purchaseCount);

    ZELT_SCRIPT_ARGUMENTS(GetItemChestRarityZSF, definition)
};
