// One reward entry on screen: its picture, name and an amount that counts up, and, when its
// popup closes, the release of the entry's paused coin flights from where the entry stands.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/Value.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "ui/binding/ViewModelBase.h"
#include "world/config/ItemRarity.h"

class FlyingObjectData;
class MetaEntity;

class RewardViewModel : public Zelt::UI::ViewModelBase {
public:
    using FlightList = std::vector<std::shared_ptr<FlyingObjectData>>;

    // One reward entry, shared by the summary, the popups and the flyers, so the flights stored
    // in it are the ones Collect releases.
    class RewardData {
    public:
        explicit RewardData(double amount, std::optional<FlightList> flyingObjects = std::nullopt)
            : amount(amount), flyingObjects(std::move(flyingObjects)) {}
        explicit RewardData(MetaEntity* itemEntity, std::optional<FlightList> flyingObjects = std::nullopt)
            : itemEntity(itemEntity), flyingObjects(std::move(flyingObjects)) {}
        explicit RewardData(ItemRarity rarity, std::optional<FlightList> flyingObjects = std::nullopt)
            : rarity(rarity), flyingObjects(std::move(flyingObjects)), HasRarity(true) {}

        double amount = 0;
        MetaEntity* itemEntity = nullptr;
        ItemRarity rarity = ItemRarity::Common;
        std::optional<FlightList> flyingObjects;
        bool randomBlueprint = false;
        bool HasRarity = false;
    };
    using Entry = std::pair<std::string, std::shared_ptr<RewardData>>;
    // What ItemData holds for an item given by rarity alone.
    using RarityItem = std::pair<std::string, ItemRarity>;

    static constexpr const char* RandomBlueprintSprite = "Currencies#Currencies_RandomBlueprint";
    static constexpr float CountUpSeconds = 0.3f;

    bool showRandomBlueprint = false;
    bool animateText = true;
    // Published.
    Platform::Value ItemData;
    std::string Id;
    std::string Name;
    std::string Amount;
    double AmountNumber = 0;
    std::shared_ptr<Platform::Render::Sprite> Sprite;

    std::shared_ptr<RewardData> rewardData;
    std::int32_t target = 0;

    ~RewardViewModel() override;

    // arg: Value::Object of an Entry.
    void Initialize(const Platform::Value& arg) override;
    void Initialize(const std::string& id, std::shared_ptr<RewardData> entry);
    void Destroy() override;
    void AnimateContent();
    // Starts the entry's paused flights: the first exactly at this view, the others within 0.3
    // world units around it.
    void Collect();

    TESSERA_REFLECT_MEMBERS(RewardViewModel, TESSERA_FIELD(ItemData), TESSERA_FIELD(Id), TESSERA_FIELD(Name),
                            TESSERA_FIELD(Amount), TESSERA_FIELD(AmountNumber), TESSERA_FIELD(Sprite))
    TESSERA_REFLECTED_TYPE()

private:
    void ShowAmount(std::int32_t value);
    Platform::Tweening::Tween::Ptr countUp;
};
