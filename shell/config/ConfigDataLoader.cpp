/*
 * Loads the configuration as one routine spread over frames: the index gives the file names,
 * ConfigManager merges each file into entities, and the file's post-load callback receives them.
 * The checks run once every file is in. Any exception along the way is turned into a single
 * ConfigLoadException, so a run ends in either the error path or onComplete. Callbacks and checks
 * have to be registered before the routine reaches them.
 */
#include "shell/config/ConfigDataLoader.h"

#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/services/IMonoService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/json/Json.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigEntity.h"

ConfigDataLoader::ConfigDataLoader(Zelt::Framework::Services::Mono::IMonoService* monoService)
    : monoService_(monoService) {}

void ConfigDataLoader::RegisterPostLoadMethod(const std::string& file, PostLoadMethod callback) {
    // The first callback registered for a file stays in force.
    if (postLoadMethods.ContainsKey(file)) return;
    postLoadMethods.Add(file, std::move(callback));
}

void ConfigDataLoader::AddCheck(Check check) { checks_.push_back(std::move(check)); }

void ConfigDataLoader::Load(Progression progression, Completion onComplete, Failure onError) {
    auto routine = LoadRoutine(std::move(progression), std::move(onComplete), std::move(onError));
    if (monoService_) {
        monoService_->AttachCoroutine(std::move(routine));
    } else {
        Platform::RoutineRunner::Start(std::move(routine));
    }
}

namespace {

// Accepts only a JSON array of strings and keeps its order, which becomes the load order. An empty
// array is valid and loads no files. Errors name "Index" as the file, and a bad element gives its
// position as the entry, such as "[2]" for the third.
std::vector<std::string> ReadIndex(const std::string& text) {
    Platform::Json::Json index;
    try {
        index = Platform::Json::Parse(text);
    } catch (const Platform::FormatException& e) {
        throw ConfigLoadException("Index", "", std::string("not valid JSON: ") + e.what());
    }
    if (!index.is_array()) throw ConfigLoadException("Index", "", "expected an array of file names");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < index.size(); ++i) {
        if (!index[i].is_string()) {
            throw ConfigLoadException("Index", "[" + std::to_string(i) + "]",
                                      std::string("expected a file name, got ") + index[i].type_name());
        }
        names.push_back(index[i].get<std::string>());
    }
    return names;
}

}  // namespace

Platform::Routine ConfigDataLoader::LoadRoutine(Progression progression, Completion onComplete, Failure onError) {
    // Kept outside the try block so that the callbacks at the end run after it; an exception
    // thrown by onError or onComplete is therefore not mistaken for a load failure.
    std::optional<ConfigLoadException> failure;
    // The first file that gave each id, for the errors of the checks.
    std::unordered_map<std::string, std::string> fileOfId;
    try {
        auto indexText = Platform::Resources::LoadText(IndexPath);
        if (!indexText) throw ConfigLoadException("Index", "", "the resource \"Data/Index\" does not exist");
        std::vector<std::string> names = ReadIndex(*indexText);
        int count = static_cast<int>(names.size());
        // With three files the progress calls are (0, 3, 0), (1, 3, 0) and (2, 3, 0); the end is
        // signalled by onComplete, not by a progress of 1.
        for (int i = 0; i < count; ++i) {
            const std::string& name = names[static_cast<std::size_t>(i)];
            // One file a frame, so the splash screen shows each step: its load is reported as
            // pending in the frame it starts and read in the next.
            if (progression) progression(i, count, 0.f);
            co_await Platform::Wait::NextFrame();
            auto text = Platform::Resources::LoadText(DataFolder + name);
            if (!text) throw ConfigLoadException(name, "", "the resource \"Data/" + name + "\" does not exist");
            // An empty file is as broken as a malformed one: it would silently configure nothing.
            if (text->find_first_not_of(" \t\r\n") == std::string::npos)
                throw ConfigLoadException(name, "", "the file is empty");
            std::vector<ConfigEntity*> entities;
            try {
                entities = ConfigManager::LoadJsonData(*text);
            } catch (const ConfigLoadException& e) {
                // LoadJsonData sees only text and leaves the file name empty, so it is filled in
                // here.
                throw e.InFile(name);
            }
            // try_emplace leaves an existing id alone, so an entity extended by a later file stays
            // attributed to the first.
            for (ConfigEntity* entity : entities) fileOfId.try_emplace(entity->uniqueId()->id, name);
            // Runs before the next file is read, so a callback can rely on earlier files but not
            // on later ones.
            if (postLoadMethods.ContainsKey(name)) postLoadMethods[name](entities);
        }
        for (const Check& check : checks_) {
            try {
                check();
            } catch (const ConfigLoadException& e) {
                // The id is the part before the first dot: "gold.CurrencyConfig" looks up "gold".
                // Without a dot, find gives npos and the whole entry is used. An unknown id leaves
                // the error as the check threw it.
                const auto file = fileOfId.find(e.Entry().substr(0, e.Entry().find('.')));
                throw file != fileOfId.end() ? e.InFile(file->second) : e;
            }
        }
    } catch (const ConfigLoadException& e) {
        // The specific type must be caught first, or the general handler below would drop the file
        // and entry.
        failure = e;
    } catch (const std::exception& e) {
        failure = ConfigLoadException("", "", e.what());
    }
    if (failure) {
        Platform::Log::Error(failure->what());
        if (onError) onError(*failure);
        co_return;
    }
    if (onComplete) onComplete();
}
