// Payload patterns of tutorial events and the conditions a step may wait on. A flow's node holds
// a pattern; an arriving event carries a payload; DataEqual says whether the payload matches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TutorialEventData {
public:
    virtual ~TutorialEventData() = default;
    // A null `other` never matches.
    virtual bool DataEqual(const TutorialEventData* other) const = 0;
    // A copy that outlives the sender's payload (an event that must wait for its turn).
    virtual std::unique_ptr<TutorialEventData> Clone() const = 0;
};

class PopupOpenedTutorialEventData : public TutorialEventData {
public:
    PopupOpenedTutorialEventData() = default;
    explicit PopupOpenedTutorialEventData(std::string popupId) : popupId(std::move(popupId)) {}
    // An empty id matches every popup.
    bool DataEqual(const TutorialEventData* other) const override;
    std::unique_ptr<TutorialEventData> Clone() const override { return std::make_unique<PopupOpenedTutorialEventData>(*this); }
    std::string popupId;
};

class NextButtonClickedTutorialEventData : public TutorialEventData {
public:
    NextButtonClickedTutorialEventData() = default;
    explicit NextButtonClickedTutorialEventData(std::string id) : id(std::move(id)) {}
    // An empty id matches every next button.
    bool DataEqual(const TutorialEventData* other) const override;
    std::unique_ptr<TutorialEventData> Clone() const override {
        return std::make_unique<NextButtonClickedTutorialEventData>(*this);
    }
    std::string id;
};

class EmptyTutorialEventData : public TutorialEventData {
public:
    bool DataEqual(const TutorialEventData* other) const override;
    std::unique_ptr<TutorialEventData> Clone() const override { return std::make_unique<EmptyTutorialEventData>(); }
};

class TutorialConditionData {
public:
    virtual ~TutorialConditionData() = default;
    virtual bool IsConditionMet() const = 0;
};

class CanAffordCurrencyTutorialConditionData : public TutorialConditionData {
public:
    // Whether the shared Meta context's ledger can pay `amount` of the currency.
    bool IsConditionMet() const override;
    std::string currencyId;
    std::int32_t amount = 0;
};
