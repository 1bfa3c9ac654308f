/*
 * Backs a currency-shop card on two levels. The product view model resolves a product id to its
 * config and publishes one option per purchase size plus the free-purchase state; an element view
 * model takes one such option, prices it and starts the purchase. No currency is deducted here: a
 * purchase is a new Meta entity carrying product id, size and price index. Both view models
 * register as listeners in Initialize and drop that in Destroy.
 */
#include "ui/shop/CurrencyShopProductViewModel.h"

#include "meta/currency/CurrencyExtensions.h"
#include "meta/rewards/RewardViewModel.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/engine/Log.h"
#include "shell/config/ConfigManager.h"
#include "shell/constants/NumberExtensions.h"
#include "ui/flyers/FlyingObjectHelper.h"
#include "ui/framework/SpriteLoader.h"
#include "ui/shop/ShopViewHelpers.h"
#include "ui/views/UIHelper.h"
#include "ui/views/UIViews.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

using namespace ShopViewHelpers;
using Zelt::UI::BindingList;

namespace {
constexpr const char* HardCurrency = "diamond";

// Config and Meta entities of one product share a unique id, which is the only link used between
// them. Callers must expect null, both for a null config and for a product with no Meta entity.
MetaEntity* ProductEntity(ConfigEntity* cfg) {
    return cfg ? ContextsExtensions::GetEntityWithUniqueId(Meta(), cfg->uniqueId()->id) : nullptr;
}
}  // namespace

void CurrencyShopProductViewModel::Initialize(const Platform::Value& arg) {
    const std::string id = arg.IsNull() ? std::string() : arg.ConvertTo<std::string>();
    // A card is bound before its product is known (built, or back in its pool): nothing to look up.
    if (id.empty()) {
        configEntity_ = nullptr;
        return;
    }
    configEntity_ = ConfigManager::GetConfig(id);
    // Cards of products without prices carry no purchase options.
    if (!configEntity_ || !configEntity_->hasCurrencyShopProductConfig() || !configEntity_->currencyShopProductConfig()->costMap)
        return;
    // Only the size is of use here. The price index is dropped because the element view model runs
    // the cost rules again for its own size.
    const auto [size, index] = ShopExtensions::GetShopCurrencyCost(*configEntity_);
    (void)index;
    currentOption_ = Platform::Value::Object(std::make_shared<ShopOption>(configEntity_, size));
    OnPropertyChanged("CurrentOption");
    // The list object is created once and then refilled, so whoever already holds the shared
    // pointer sees the new options.
    if (currencyOptions_) currencyOptions_->clear();
    else currencyOptions_ = std::make_shared<BindingList>();
    for (const auto& [optionSize, options] : *configEntity_->currencyShopProductConfig()->costMap)
        currencyOptions_->push_back(Platform::Value::Object(std::make_shared<ShopOption>(configEntity_, optionSize)));
    OnPropertyChanged("CurrencyOptions");
    if (MetaEntity* entity = ProductEntity(configEntity_)) {
        product_.Set(entity);
        entity->AddFreePurchaseCounterListener(this);
        // Without a counter the product is never free. With one, a value of 2 means Free and 0
        // means Recharging, the same split that OnFreePurchaseCounter applies to later changes.
        freeState_ = !entity->hasFreePurchaseCounter()             ? FreeStatus::NotFree
                     : entity->freePurchaseCounter()->value > 0 ? FreeStatus::Free
                                                                  : FreeStatus::Recharging;
    } else {
        freeState_ = FreeStatus::NotFree;
    }
    OnPropertyChanged("FreeState");
}

void CurrencyShopProductViewModel::Destroy() {
    // The product's entity belongs to the Meta context and may be gone by now, so the listener is
    // removed only from a live entity that still has listeners.
    if (MetaEntity* entity = product_.Live()) {
        if (entity->hasFreePurchaseCounterListener()) entity->RemoveFreePurchaseCounterListener(this, true);
    }
    product_.Reset();
}

void CurrencyShopProductViewModel::OnFreePurchaseCounter(MetaEntity*, std::int32_t value) {
    freeState_ = value > 0 ? FreeStatus::Free : FreeStatus::Recharging;
    OnPropertyChanged("FreeState");
}

Platform::Event<const std::string&>& CurrencyShopProductElementViewModel::OnNotEnough() {
    // One event shared by all the element view models, created on the first call.
    static Platform::Event<const std::string&> event;
    return event;
}

void CurrencyShopProductElementViewModel::Initialize(const Platform::Value& arg) {
    // An argument of another type, or an option without a product, leaves the config unset, and
    // UpdateCost and Purchase then return without doing anything.
    if (!arg.Is<std::shared_ptr<ShopOption>>()) return;
    const auto option = arg.As<std::shared_ptr<ShopOption>>();
    if (!option || !option->first) return;
    configEntity_ = option->first;
    amount_ = option->second;
    UpdateCost();
    // The subscription sits on an entity made just for it, so Destroy can end it by destroying
    // that entity.
    MetaEntity* listener = Meta().CreateEntity();
    metaListener_.Set(listener);
    listener->AddAnyCurrencyListener(this);
}

void CurrencyShopProductElementViewModel::Destroy() {
    if (MetaEntity* listener = metaListener_.Live()) listener->Destroy();
    metaListener_.Reset();
}

// The reported amount is ignored: a change in any currency can shift which price option the rules
// choose, so everything is worked out again.
void CurrencyShopProductElementViewModel::OnAnyCurrency(MetaEntity*, double) { UpdateCost(); }

// Needs a config to be set; callers check that first. Only the position of the price within this
// size's options is taken from the result.
void CurrencyShopProductElementViewModel::ChooseOption() {
    currentIndex_ = ShopExtensions::GetShopCurrencyCost(*configEntity_, amount_).second;
}

void CurrencyShopProductElementViewModel::UpdateCost() {
    if (!configEntity_) return;
    ChooseOption();
    // Relies on the size being a key of the cost map and on the index lying within that size's
    // price list. Sizes come from the same map through the product view model.
    const auto& option = (**configEntity_->currencyShopProductConfig()->costMap->Find(amount_))[static_cast<std::size_t>(currentIndex_)];
    isHardCurrency_ = option.currencyId == HardCurrency;
    currentCost_ = NumberExtensions::FormatString(option.currencyAmount);
    costCurrency_ = UIHelper::GetCurrencyRichText(option.currencyId);
    const double balance = CurrencyExtensions::GetCurrency(Meta(), option.currencyId);
    currentAmount_ = NumberExtensions::FormatString(balance);
    openAmount_ = amount_;
    // An exact match is enough: a balance of 50 affords a price of 50.
    canAfford_ = balance >= option.currencyAmount;
    // Notified only after all the fields are set, so a handler that reads a second property never
    // sees a mix of old and new prices.
    for (const char* name : {"IsHardCurrency", "CurrentCost", "CostCurrency", "CurrentAmount", "OpenAmount", "CanAfford"})
        OnPropertyChanged(name);
}

// The index is the position in the size's price list, so the request names a price option and not
// a currency or an amount.
void CurrencyShopProductElementViewModel::IssueRequest(int index) const {
    Meta().CreateEntity()->AddPurchaseCurrencyShopProduct(configEntity_->uniqueId()->id, amount_, index);
}

void CurrencyShopProductElementViewModel::Purchase(bool confirmIfHardCurrency) {
    if (!configEntity_) return;
    MetaEntity* product = ProductEntity(configEntity_);
    // Checked before price and confirmation, so a free purchase goes through whatever the balance.
    // It issues the same kind of request as a paid one.
    if (product && product->hasFreePurchaseCounter() && product->freePurchaseCounter()->value > 0) {
        IssueRequest(currentIndex_);
        return;
    }
    ChooseOption();
    if (!canAfford_) {
        const auto& option = (**configEntity_->currencyShopProductConfig()->costMap->Find(amount_))[static_cast<std::size_t>(currentIndex_)];
        // For the currency id "diamond" the text is "Not enough", a line break, then "diamonds!".
        // Subscribers of the event get the same string.
        const std::string message = NotEnoughText(option.currencyId);
        FlyingObjectHelper::ShowFlyingTextOnClick(message, {0, 1, 0});
        OnNotEnough().Invoke(message);
        return;
    }
    if (isHardCurrency_ && confirmIfHardCurrency) {
        PurchaseWithConfirmation();
        return;
    }
    IssueRequest(currentIndex_);
}

void CurrencyShopProductElementViewModel::PurchaseWithConfirmation() {
    if (!configEntity_) return;
    // The price shown is the one chosen now, and the one the confirmed request pays.
    ChooseOption();
    // The popup's callbacks can run after this method has returned, so they capture copies of
    // these values and never the view model itself.
    const std::string productId = configEntity_->uniqueId()->id;
    const int amount = amount_;
    const int index = currentIndex_;
    const auto& option = (**configEntity_->currencyShopProductConfig()->costMap->Find(amount))[static_cast<std::size_t>(index)];
    std::shared_ptr<Platform::Render::Sprite> sprite;
    if (configEntity_->hasInfo() && !configEntity_->info()->image.empty())
        sprite = Zelt::UI::SpriteLoader::GetSprite(configEntity_->info()->image);
    auto rewards = std::make_shared<BindingList>();
    // The reward list is the fallback for a product without a picture; with a sprite it stays
    // empty.
    if (!sprite) {
        auto summary = ShopExtensions::GetProductRewards(*configEntity_);
        if (summary && summary->allRewards) {
            for (const RewardViewModel::Entry& entry : *summary->allRewards)
                rewards->push_back(Platform::Value::Object(std::make_shared<RewardViewModel::Entry>(entry)));
        }
    }
    const std::string name = configEntity_->hasInfo() ? configEntity_->info()->name : "";
    const std::string currency = option.currencyId;
    const double price = option.currencyAmount;
    UIViews::Popup::ShopConfirmation.Show([=](std::shared_ptr<ShopConfirmationPopupProperties> p) {
        p->name = name;
        p->rewards = rewards;
        p->sprite = sprite;
        p->costCurrency = currency;
        p->costAmount = price;
        p->purchase = std::make_shared<std::function<void()>>([productId, amount, index] {
            Meta().CreateEntity()->AddPurchaseCurrencyShopProduct(productId, amount, index);
        });
        return p;
    });
}
