/*
 * Opens the shop popup, keeps its usage figures in the player metrics and scrolls to a requested
 * category. Before the popup appears, the figures of the last visit are reset; once it has
 * appeared, the source is stored and the scroll to the category begins. Update adds up the time
 * spent. Missing metrics are skipped without affecting the popup.
 */
#include "ui/shop/ShopPopup.h"

#include <algorithm>

#include "devtools/entries/ConsoleEntries.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/shop/ShopCategoryViewModel.h"
#include "ui/views/UIViews.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/PlayerMetricsData.h"

namespace {
PlayerMetricsData* Metrics(MetaContext* meta) {
    if (!meta || !meta->hasPlayerMetrics() || !meta->playerMetrics()->data) return nullptr;
    return meta->playerMetrics()->data.get();
}
}  // namespace

void ShopPopup::Open() { UIViews::Popup::Shop.Show(); }

void ShopPopup::OnInitialized() { metaContext_ = Contexts::sharedInstance().meta.get(); }

void ShopPopup::OnBeforeAppear() {
    if (PlayerMetricsData* metrics = Metrics(metaContext_)) {
        metrics->shopOpenIndex += 1;
        metrics->shopDuration = 0;
        metrics->shopLastSelectedItem = "";
    }
    auto record = Properties();
    // A named category keeps the old scroll position here, because OnAfterAppear moves on from it.
    if ((!record || record->category.empty()) && scrollView && scrollView->content)
        scrollView->content->anchoredPosition({0, 0});
}

void ShopPopup::OnAfterAppear() {
    auto record = Properties();
    if (PlayerMetricsData* metrics = Metrics(metaContext_)) metrics->shopSource = record ? record->source : "";
    if (record && !record->category.empty()) FocusOnCategory(record->category);
}

void ShopPopup::Update() {
    if (PlayerMetricsData* metrics = Metrics(metaContext_)) metrics->shopDuration += Platform::Time::deltaTime();
}

void ShopPopup::FocusOnCategory(const std::string& category) {
    if (!scrollView || !scrollView->content) return;
    Platform::Ui::RectTransform* content = scrollView->content;
    Platform::Ui::RectTransform* viewport =
        scrollView->viewport ? scrollView->viewport : scrollView->gameObject()->GetComponent<Platform::Ui::RectTransform>();
    const float maxScroll = content->rect().height - (viewport ? viewport->rect().height : 0);
    Platform::Log::Info("Shop max scroll " + std::to_string(maxScroll));
    for (ShopCategoryViewModel* row : content->gameObject()->GetComponentsInChildren<ShopCategoryViewModel>()) {
        // If no row has this id, the scroll position stays as it is.
        if (row->ID() != category) continue;
        auto* rect = row->gameObject()->GetComponent<Platform::Ui::RectTransform>();
        // Half the height turns the position of a row with a centred pivot into its top edge: the
        // first row, 402 high, gives -201 + 201 = 0.
        const float y = rect->anchoredPosition().y + rect->rect().height / 2;
        // Stops at the end of the content. With two rows (820) in a viewport of 750, the second
        // row's top is at 418, but the target is 70. Content shorter than the viewport gives 0.
        const float target = y > 0 ? 0 : std::min(-y, std::max(maxScroll, 0.0f));
        Platform::Tweening::Tweens::AnchorPos(content, {0, target}, 0.25f);
        return;
    }
}

ZELT_CONSOLE_ENTRIES(shop) { r.Command<&ShopPopup::Open>("shop", "Open"); }
