/*
 * Fills a view with one reward entry and runs its amount up to the target. Initialize sets the
 * fields, publishes them and starts the count, whose steps go through ShowAmount. Collect later
 * releases the flights stored in the shared entry, so it has to come before Destroy, which drops
 * that entry.
 */
#include "meta/rewards/RewardViewModel.h"

#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "shell/config/ConfigManager.h"
#include "shell/constants/NumberExtensions.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/SpriteLoader.h"
#include "ui/framework/UIManager.h"
#include "world/config/ConfigEntity.h"

RewardViewModel::~RewardViewModel() {
    // The tween's setter captures this view and must not run after it is gone.
    if (countUp) countUp->Kill();
}

void RewardViewModel::Initialize(const Platform::Value& arg) {
    std::shared_ptr<Entry> entry;
    if (!arg.TryAs(entry) || !entry) return;
    Initialize(entry->first, entry->second);
}

void RewardViewModel::Initialize(const std::string& id, std::shared_ptr<RewardData> entry) {
    // Returns before anything is touched, so the previous content stays.
    if (id.empty() || !entry) return;
    Id = id;
    Name.clear();
    Sprite.reset();
    // An id without configuration or Info shows no name and no picture.
    ConfigEntity* config = ConfigManager::GetConfig(id);
    std::string image;
    if (config && config->hasInfo()) {
        Name = config->info()->name;
        image = config->info()->image;
    }
    // Moved in: GCC 12 misreports assigning the literal in place as an overlapping copy.
    Amount = std::string("0");
    AmountNumber = 0;
    // Entries made from an item entity or a rarity have an amount of 0, so their target is 0.
    target = CurrencyExtensions::ToInt32(entry->amount);
    if (!image.empty()) Sprite = Zelt::UI::SpriteLoader::GetSprite(image);
    // Comes second so that the blueprint picture replaces the configured one.
    if (entry->randomBlueprint && showRandomBlueprint) Sprite = Zelt::UI::SpriteLoader::GetSprite(RandomBlueprintSprite);
    rewardData = entry;
    if (entry->itemEntity) {
        // Built with an empty owner: the pointer refers to the entity without keeping it alive or
        // deleting it, so ItemData must not be used after the entity is gone.
        ItemData = Platform::Value::Object(std::shared_ptr<MetaEntity>(std::shared_ptr<MetaEntity>{}, entry->itemEntity));
    } else if (entry->HasRarity) {
        ItemData = Platform::Value::Object(std::make_shared<RarityItem>(id, entry->rarity));
    } else {
        ItemData = Platform::Value();
    }
    OnPropertyChanged("Id");
    OnPropertyChanged("Sprite");
    OnPropertyChanged("Name");
    OnPropertyChanged("ItemData");
    // Publishes Amount and AmountNumber through ShowAmount, and needs the target set above.
    AnimateContent();
}

void RewardViewModel::ShowAmount(std::int32_t value) {
    Amount = NumberExtensions::FormatString(value, false);
    AmountNumber = value;
    OnPropertyChanged("Amount");
    OnPropertyChanged("AmountNumber");
}

void RewardViewModel::AnimateContent() {
    // A count still running from an earlier entry would go on writing its own values, so it is
    // stopped first.
    if (countUp) countUp->Kill();
    countUp.reset();
    if (!animateText) {
        ShowAmount(target);
        return;
    }
    // Held by both lambdas, so the counter lives as long as the tween. It begins at 0, and calling
    // this method again replays the count.
    auto shown = std::make_shared<int>(0);
    countUp = Platform::Tweening::Tweens::To([shown] { return *shown; },
                                             [this, shown](const int& value) {
                                                 *shown = value;
                                                 ShowAmount(value);
                                             },
                                             target, CountUpSeconds);
    // A pooled entry that is destroyed mid-count stops counting with it.
    countUp->SetTarget(this, LifeToken());
}

void RewardViewModel::Collect() {
    if (!rewardData || !rewardData->flyingObjects) return;
    auto* module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    if (!module) return;
    const Platform::float3 origin = transform()->position();
    // A copy of the list keeps the loop independent of changes to the entry while flights are
    // resumed; the flight objects themselves are shared.
    const FlightList flights = *rewardData->flyingObjects;
    for (std::size_t i = 0; i < flights.size(); ++i) {
        Platform::float3 start = origin;
        if (i > 0) {
            // The point lies within a circle of radius 1, so scaling by 0.3 keeps the offset
            // within 0.3; z is unchanged.
            const Platform::float2 spread = Platform::Random::insideUnitCircle();
            start.x += spread.x * 0.3f;
            start.y += spread.y * 0.3f;
        }
        // The start has to be set before the flight is resumed, converted from world to viewport
        // coordinates.
        flights[i]->startViewportPosition = FlyingObjectModule::UIViewportPoint(start);
        module->ResumeFlyingObject(flights[i]);
    }
}

void RewardViewModel::Destroy() {
    if (countUp) countUp->Kill();
    countUp.reset();
    Id.clear();
    ItemData = Platform::Value();
    // Releases this view's share of the entry; Collect does nothing from here until the next
    // Initialize.
    rewardData.reset();
}
