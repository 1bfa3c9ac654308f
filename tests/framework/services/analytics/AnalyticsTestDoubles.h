// Doubles shared by the analytics, identity and crash tests: an in-memory core record, an
// adapter that records what it was handed (payloads evaluated at the call) and a fixed tracking
// service.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/services/analytics/IAnalyticsService.h"
#include "framework/services/att/IAttService.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "platform/json/Json.h"

namespace AnalyticsTest {

namespace A = Zelt::Framework::Services::Analytics;

// Keeps its data in public members that a test can seed before a service starts and read
// afterwards. The record stores one JSON text per key, and the typed Get and Set that tests use
// come from the base interface. The adapter turns each custom event into a TrackedEvent and calls
// the payload functions during that call, because their results may change later. Adapters given
// the same list show their order relative to each other, and one can be told to throw on a chosen
// event.
class MemoryCoreRecord : public Zelt::Framework::Services::ICorePersistenceService {
public:
    bool Has(const std::string& key) override { return values.count(key) > 0; }
    void Remove(const std::string& key) override { values.erase(key); }
    // There is nothing to flush: SetJson has already changed `values`, where tests look.
    void Save(bool) override {}
    std::string GetOrAddJson(const std::string& key, const std::string& initialJson) override {
        // emplace leaves an existing entry alone, so the result is the stored text if there is
        // one; otherwise the initial text is stored and returned.
        return values.emplace(key, initialJson).first->second;
    }
    void SetJson(const std::string& key, const std::string& json) override { values[key] = json; }
    std::map<std::string, std::string> values;
};

struct TrackedEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> data;          // key, Value::ToString()
    std::vector<std::pair<std::string, Platform::Value>> eventPayload;  // evaluated at the call
    std::vector<std::pair<std::string, Platform::Value>> payload;
    // Searches the event payload, not the user payload in `payload`. The pointer leads into this
    // event, so it must not be kept once the adapter's `events` list grows or is cleared. Null
    // means the key is absent, which differs from a key whose Value is null.
    const Platform::Value* Payload(const std::string& key) const {
        for (const auto& [k, v] : eventPayload)
            if (k == key) return &v;
        return nullptr;
    }
};

class RecordingAdapter : public A::IAnalyticsAdapter {
public:
    // The list is not owned and must outlive the adapter; with a null pointer no order is kept.
    explicit RecordingAdapter(std::string name = "recording", std::vector<std::string>* order = nullptr)
        : name(std::move(name)), order(order) {}
    void Initialize(A::IAnalyticsService* service) override {
        initializedWith = service;
        if (order) order->push_back(name + ".Initialize");
    }
    void TrackCustomEvent(const std::string& eventName, const A::EventData& eventData, const A::Payload& eventPayload,
                          const A::Payload& payload) override {
        if (order) order->push_back(name + "." + eventName);
        // The throw comes after the entry in `order` and before the one in `events`, so a refused
        // event shows up in the first list but not in the second.
        if (throwOn == eventName) throw Platform::InvalidOperationException(name + " refused " + eventName);
        TrackedEvent e{eventName, {}, {}, {}};
        for (const auto& [k, v] : eventData) e.data.emplace_back(k, v.ToString());
        // An empty function is recorded as a null Value instead of being called.
        for (const auto& [k, f] : eventPayload) e.eventPayload.emplace_back(k, f ? f() : Platform::Value());
        for (const auto& [k, f] : payload) e.payload.emplace_back(k, f ? f() : Platform::Value());
        events.push_back(std::move(e));
    }
    // `throwOn` is not consulted here, so it makes custom events fail but not MMP events.
    void TrackMMPEvent(const std::string& eventName) override {
        if (order) order->push_back(name + ".mmp." + eventName);
        mmp.push_back(eventName);
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }

    std::string name;
    std::vector<std::string>* order;
    std::string throwOn;
    A::IAnalyticsService* initializedWith = nullptr;
    std::vector<TrackedEvent> events;
    std::vector<std::string> mmp;
};

class FixedAtt : public Zelt::Framework::Services::Att::IAttService {
public:
    using AttStatus = Zelt::Framework::Services::Att::AttStatus;
    Platform::DelegateKey AddOnAuthorizationTracked(AuthorizationListener l) override { return event.Add(std::move(l)); }
    bool RemoveOnAuthorizationTracked(const AuthorizationListener& l) override { return event.Remove(l); }
    AttStatus GetAuthorizationTrackingStatus() override { return status; }
    // Public so that a test can choose another status before the code under test asks for it.
    AttStatus status = AttStatus::AUTHORIZED;
    Platform::Event<AttStatus> event;
};

}  // namespace AnalyticsTest
