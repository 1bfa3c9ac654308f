/*
 * Builds the service-backed world that the currency tests run in and turns log lines back into
 * analytics events. SetUp starts the app services, then the game services, then loads
 * configuration and creates the currency entities from it. Events are never captured directly: the
 * logging flag makes them appear in the log, and Events parses the lines written after a stored
 * position.
 */
#include "tests/meta/MetaGameFixture.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "framework/logging/Dbg.h"
#include "shell/config/ConfigManager.h"
#include "shell/save/PlayerDataRestore.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/startup/AppServicesBuilder.h"
#include "shell/startup/GameServicesBuilder.h"
#include "world/config/ConfigContext.h"
#include "world/config/ConfigEntity.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

using Zelt::Framework::Utils::Dbg;

void MetaGameFixture::SetUp() {
    StartupFixture::SetUp();
    // Consent is stored first so that it is already there when the services start.
    StoreConsent();
    AppServicesBuilder::Initialize();
    StepFrames(5);
    GameServicesBuilder::Initialize();
    ConfigManager::LoadJsonData(ConfigText("Currencies.json"));
    ConfigManager::LoadJsonData(ConfigText("Energy.json"));
    std::vector<ConfigEntity*> configs;
    Contexts::sharedInstance().config->GetGroup(ConfigMatcher::CurrencyConfig()).GetEntities(configs);
    for (ConfigEntity* config : configs) PlayerDataRestore::CreateCurrencyEntity(*config);
    // The analytics service writes every event it sends as an information line.
    Dbg::isLoggable = true;
    // Moves the start position past everything logged during set-up, so a test sees just its own
    // events.
    ClearEvents();
}

void MetaGameFixture::TearDown() {
    // The flag is static and would otherwise carry over into later tests.
    Dbg::isLoggable = false;
    StartupFixture::TearDown();
}

MetaContext& MetaGameFixture::meta() { return *Contexts::sharedInstance().meta; }

MetaEntity* MetaGameFixture::Currency(const std::string& id) {
    return ContextsExtensions::GetEntityWithUniqueId(meta(), id);
}

// Cuts the name and the parameters out of each log line that holds both marks and skips the rest.
// The order is that of the log.
std::vector<MetaGameFixture::SentEvent> MetaGameFixture::Events() const {
    static const std::string nameMark = "Send Custom => [Name : ";
    static const std::string parametersMark = "] ,[Parameters: ";
    std::vector<SentEvent> events;
    const std::vector<std::string> lines = LogTexts();
    for (std::size_t i = eventsFrom; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto name = line.find(nameMark);
        const auto parameters = line.find(parametersMark);
        if (name == std::string::npos || parameters == std::string::npos) continue;
        const auto nameStart = name + nameMark.size();
        const auto parametersStart = parameters + parametersMark.size();
        // Searching from the end keeps a bracket inside the parameters. Without a closing bracket
        // the search lands on the one in parametersMark, before parametersStart, and the
        // parameters come out empty.
        const auto end = line.rfind(']');
        events.push_back({line.substr(nameStart, parameters - nameStart),
                          line.substr(parametersStart, end > parametersStart ? end - parametersStart : 0)});
    }
    return events;
}

std::vector<MetaGameFixture::SentEvent> MetaGameFixture::Events(const std::string& name) const {
    std::vector<SentEvent> named;
    for (auto& event : Events())
        if (event.name == name) named.push_back(event);
    return named;
}

std::string MetaGameFixture::ConfigText(const std::string& file) {
    // Reads from the source tree, so the working directory does not matter. A file that cannot be
    // opened gives empty text.
    std::ifstream in(std::string(TESSERA_SOURCE_DIR) + "/assets/Resources/Data/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
