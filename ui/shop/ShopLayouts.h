// The shop's screens and templates as built by code: the shop popup, its category rows and
// product cards, the daily-shop list, the confirmation popup and the shop entry button.
#pragma once

#include "platform/core/Math.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform
class ShopPopup;
class ShopConfirmationPopup;

namespace ShopLayouts {

inline constexpr const char* CategoryTemplate = "Prefabs/UI/Shop/Category";
inline constexpr const char* ProductCardTemplate = "Prefabs/UI/Shop/ProductCard";
inline constexpr const char* ChestCardTemplate = "Prefabs/UI/Shop/ChestCard";
inline constexpr const char* TimedCardTemplate = "Prefabs/UI/Shop/TimedCard";
inline constexpr const char* RefreshingCardTemplate = "Prefabs/UI/Shop/RefreshingCard";
inline constexpr const char* DailyShopTemplate = "Prefabs/UI/Shop/DailyShop";
inline constexpr const char* DailyOfferTemplate = "Prefabs/UI/Shop/DailyOffer";
// The highlighter id of the shop popup's product list, for the tutorial step that lifts it.
inline constexpr const char* ProductsHighlight = "shop_products";

// Registers the row and card templates by their resource paths.
void RegisterTemplates();

ShopPopup* BuildShopPopup(Platform::Transform* parent);
ShopConfirmationPopup* BuildShopConfirmation(Platform::Transform* parent);
// The shop button with its free badge, shown while the shop is unlocked.
Platform::GameObject* BuildShopEntry(Platform::GameObject* parent, Platform::float2 anchor, Platform::float2 position);

}  // namespace ShopLayouts
