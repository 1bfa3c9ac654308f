// Small doubles for the ads tests: an in-memory core record, a recording analytics service and
// a recording overlay view.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/services/ads/AdSimulator.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "framework/services/persistence/ICorePersistenceService.h"

namespace AdsTest {

// Values are kept as raw JSON text, so a total of 5 is stored and compared as "5".
class MemoryCoreRecord : public Zelt::Framework::Services::ICorePersistenceService {
public:
    bool Has(const std::string& key) override { return values.count(key) > 0; }
    void Remove(const std::string& key) override { values.erase(key); }
    // Nothing to do, since each write lands in the map at once. A test can thus see whether a
    // value was set without waiting for a save.
    void Save(bool) override {}
    std::string GetOrAddJson(const std::string& key, const std::string& initialJson) override {
        // emplace leaves an existing entry alone, so a value seeded by a test wins over the
        // initial one: with "4" stored and "0" passed in, the result is "4".
        return values.emplace(key, initialJson).first->second;
    }
    void SetJson(const std::string& key, const std::string& json) override { values[key] = json; }
    // Reading with [] adds a missing key with empty text, after which Has reports it as present.
    std::map<std::string, std::string> values;
};

// Both kinds of tracked event go into one list, so their order relative to each other can be
// checked.
class RecordingAnalytics : public Zelt::Framework::Services::Analytics::IAnalyticsService {
public:
    using EventData = Zelt::Framework::Services::Analytics::EventData;
    using Payload = Zelt::Framework::Services::Analytics::Payload;
    void TrackCustomEvent(const std::string& name, const EventData& data) override {
        std::string text = name;
        // Pairs follow in the iteration order of the data, giving for example "rewarded_watched
        // total_rewarded_watched=5 type=t".
        for (const auto& [k, v] : data) text += " " + k + "=" + v.ToString();
        events.push_back(text);
    }
    // The prefix tells these events apart from custom ones of the same name.
    void TrackMMPEvent(const std::string& name) override { events.push_back("mmp " + name); }
    void AddToPayload(const std::string&, Zelt::Framework::Services::Analytics::PayloadValue) override {}
    // Additions to either payload are dropped, so both getters can return the same empty object.
    const Payload& GetPayload() const override { return payload; }
    void AddToEventPayload(const std::string&, Zelt::Framework::Services::Analytics::PayloadValue) override {}
    const Payload& GetEventPayload() const override { return payload; }
    Zelt::Framework::Services::Analytics::AnalyticsSettings* GetSettings() const override { return nullptr; }
    int GetEventIndex() const override { return 0; }
    int GetSessionIndex() const override { return 0; }
    float GetSessionDuration() const override { return 0; }
    float GetTotalDuration() const override { return 0; }
    std::vector<std::string> events;
    Payload payload;
};

class RecordingView : public Zelt::Framework::Services::Ads::IAdSimulatorView {
public:
    // Keeps the overlay's handlers so that a test can press a button by calling them. Until this
    // has run they are empty, and calling an empty std::function throws.
    void BindButtons(std::function<void()> close, std::function<void()> success, std::function<void()> fail) override {
        onClose = std::move(close);
        onSuccess = std::move(success);
        onFail = std::move(fail);
    }
    void SetCloseButtonActive(bool a) override { closeActive = a; }
    void SetDurationContainerActive(bool a) override { durationActive = a; }
    void SetDurationText(const std::string& t) override { durationText = t; }
    void SetInformationText(const std::string& t) override { informationText = t; }
    // Adds to a history where the setters above keep just the last value, so a redundant call
    // shows up as an extra entry.
    void SetBannerActive(bool a) override { banner.push_back(a); }
    void SetVideoPanelActive(bool a) override { panelActive = a; }
    // The history also lets a test prove that no placement was made at all.
    void PlaceBanner(float x, float y) override { placed.push_back({x, y}); }

    std::function<void()> onClose, onSuccess, onFail;
    bool closeActive = false, durationActive = false, panelActive = false;
    std::string durationText, informationText;
    std::vector<bool> banner;
    std::vector<std::pair<float, float>> placed;
};

}  // namespace AdsTest
