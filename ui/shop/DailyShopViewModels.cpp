/*
 * Lists the daily offers and backs the card of each. The list view model hands out the offers'
 * Meta entities and rebuilds the whole list when an offer is set or removed; a card view model
 * unboxes its entity, reads reward and cost once, and then follows only the purchased state.
 * Buying just flags the offer's entity, and the card changes when the purchased listener reports
 * back.
 */
#include "ui/shop/DailyShopViewModels.h"

#include <utility>

#include "meta/rewards/RewardViewModel.h"
#include "meta/shop/DailyShopExtensions.h"
#include "platform/core/Exceptions.h"
#include "shell/config/ConfigManager.h"
#include "ui/shop/ShopViewHelpers.h"
#include "ui/views/UIHelper.h"
#include "ui/views/UIViews.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

using namespace ShopViewHelpers;
using Zelt::UI::BindingList;

void DailyShopViewModel::Initialize(const Platform::Value&) {
    // Filled before the listeners are added, so offers that already exist show without waiting for
    // a change.
    UpdateList();
    MetaEntity* listener = Meta().CreateEntity();
    metaListener_.Set(listener);
    listener->AddAnyDailyShopProductListener(this);
    listener->AddAnyDailyShopProductRemovedListener(this);
}

void DailyShopViewModel::Destroy() {
    if (products_) products_->clear();
    // Destroying the private listener entity ends both subscriptions together.
    if (MetaEntity* listener = metaListener_.Live()) listener->Destroy();
    metaListener_.Reset();
}

void DailyShopViewModel::OnAnyDailyShopProduct(MetaEntity*, const std::string&, double) { UpdateList(); }
void DailyShopViewModel::OnAnyDailyShopProductRemoved(MetaEntity*) { UpdateList(); }

void DailyShopViewModel::UpdateList() {
    // The same list object is kept across rebuilds, so holders of the pointer stay current.
    if (products_) products_->clear();
    else products_ = std::make_shared<BindingList>();
    for (MetaEntity* offer : Meta().GetGroup(MetaMatcher::DailyShopProduct()).GetEntities<MetaEntity>())
        products_->push_back(BoxEntity(offer));
    OnPropertyChanged("Products");
}

void DailyShopProductViewModel::Initialize(const Platform::Value& arg) {
    MetaEntity* offer = UnboxEntity<MetaEntity>(arg);
    // A card cannot exist without an offer, so a handle that is empty or no longer carries one is
    // an error, not an empty card.
    if (!offer || !offer->hasDailyShopProduct()) throw Platform::NullReferenceException("No daily offer to show");
    entity_.Set(offer);
    rewardData_ = Platform::Value::Object(std::make_shared<RewardViewModel::Entry>(
        offer->dailyShopProduct()->id, std::make_shared<RewardViewModel::RewardData>(offer->dailyShopProduct()->amount)));
    OnPropertyChanged("RewardData");
    isPurchased_ = offer->isDailyShopProductPurchased();
    OnPropertyChanged("IsPurchased");
    const auto [currency, price] = DailyShopExtensions::GetProductCost(*offer);
    cost_ = UIHelper::FormatCurrency(currency, price);
    OnPropertyChanged("Cost");
    offer->AddDailyShopProductPurchasedListener(this);
}

void DailyShopProductViewModel::Destroy() {
    if (MetaEntity* offer = entity_.Live()) {
        if (offer->hasDailyShopProductPurchasedListener()) offer->RemoveDailyShopProductPurchasedListener(this, true);
    }
    entity_.Reset();
}

void DailyShopProductViewModel::OnDailyShopProductPurchased(MetaEntity* entity) {
    // The flag is read back from the entity, not assumed true from the fact of the call.
    isPurchased_ = entity->isDailyShopProductPurchased();
    OnPropertyChanged("IsPurchased");
}

void DailyShopProductViewModel::Purchase() {
    // Does nothing if the offer has been destroyed since the card was bound.
    if (MetaEntity* offer = entity_.Live()) offer->isPurchaseDailyShopProduct(true);
}

void DailyShopProductViewModel::PurchaseWithConfirmation() {
    MetaEntity* offer = entity_.Live();
    if (!offer || !offer->hasDailyShopProduct()) return;
    const std::string id = offer->dailyShopProduct()->id;
    const double amount = offer->dailyShopProduct()->amount;
    ConfigEntity* cfg = ConfigManager::GetConfig(id);
    const std::string name = cfg && cfg->hasInfo() ? cfg->info()->name : "";
    const auto [currency, price] = DailyShopExtensions::GetProductCost(*offer);
    auto rewards = std::make_shared<BindingList>();
    rewards->push_back(Platform::Value::Object(
        std::make_shared<RewardViewModel::Entry>(id, std::make_shared<RewardViewModel::RewardData>(amount))));
    // The offer may have been replaced by a refresh while the popup was open.
    auto held = std::make_shared<EntityHold<MetaEntity>>();
    // The hold is behind a shared pointer, so the copies of the nested callbacks all share one
    // hold, which lasts as long as any of them.
    held->Set(offer);
    UIViews::Popup::ShopConfirmation.Show([=](std::shared_ptr<ShopConfirmationPopupProperties> p) {
        p->name = name;
        p->rewards = rewards;
        p->sprite = nullptr;
        p->costCurrency = currency;
        p->costAmount = price;
        p->purchase = std::make_shared<std::function<void()>>([held, id] {
            MetaEntity* current = held->Live();
            // On confirmation the entity must still be live and carry the id that the popup
            // showed. If it now holds another offer, confirming buys nothing, so the player never
            // pays for something other than what was displayed.
            if (current && current->hasDailyShopProduct() && current->dailyShopProduct()->id == id)
                current->isPurchaseDailyShopProduct(true);
        });
        return p;
    });
}
