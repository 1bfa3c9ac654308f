// The meta-game's world for tests: the app and game services started (consent stored), the
// game's own currency and energy configuration, one entity per configured currency at its
// initial amount, and the analytics events the services send, read back from their log lines.
#pragma once

#include <string>
#include <vector>

#include "tests/shell/startup/StartupFixture.h"

class MetaContext;
class MetaEntity;

class MetaGameFixture : public StartupFixture {
public:
    // The text of a file of the game's configuration folder.
    static std::string ConfigText(const std::string& file);

protected:
    struct SentEvent {
        std::string name;
        std::string parameters;  // "{currency : gold}, {type : shop}, ..."
    };

    void SetUp() override;
    void TearDown() override;

    static MetaContext& meta();
    static MetaEntity* Currency(const std::string& id);
    // Every analytics event sent since the test started (or since ClearEvents), in order.
    std::vector<SentEvent> Events() const;
    std::vector<SentEvent> Events(const std::string& name) const;
    void ClearEvents() { eventsFrom = LogTexts().size(); }

private:
    std::size_t eventsFrom = 0;
};
