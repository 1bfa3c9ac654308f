/*
 * Matches event payloads by type first and then by id, and answers the currency condition from the
 * shared contexts. The object DataEqual is called on is the pattern, so its empty id is a
 * wildcard; an empty id in the argument matches only an empty pattern.
 */
#include "shell/tutorial/TutorialEventData.h"

#include "meta/currency/CurrencyExtensions.h"
#include "world/contexts/Contexts.h"

bool PopupOpenedTutorialEventData::DataEqual(const TutorialEventData* other) const {
    auto* data = dynamic_cast<const PopupOpenedTutorialEventData*>(other);
    return data && (popupId.empty() || popupId == data->popupId);
}

bool NextButtonClickedTutorialEventData::DataEqual(const TutorialEventData* other) const {
    auto* data = dynamic_cast<const NextButtonClickedTutorialEventData*>(other);
    return data && (id.empty() || id == data->id);
}

bool EmptyTutorialEventData::DataEqual(const TutorialEventData* other) const {
    return dynamic_cast<const EmptyTutorialEventData*>(other) != nullptr;
}

bool CanAffordCurrencyTutorialConditionData::IsConditionMet() const {
    return CurrencyExtensions::CanAfford(*Contexts::sharedInstance().meta, currencyId, amount);
}
