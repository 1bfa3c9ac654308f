// Reads "Data/Index" and every file it lists, in order, into Config entities across frames.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/OrderedMap.h"
#include "platform/engine/Routine.h"
#include "shell/config/ConfigLoadException.h"

class ConfigEntity;

namespace Zelt::Framework::Services::Mono {
class IMonoService;
}

class ConfigDataLoader {
public:
    using Progression = std::function<void(int fileIndex, int fileCount, float currentFileProgress)>;
    using Completion = std::function<void()>;
    // Gets the error that ended the routine: the file and entry it names, and the reason.
    using Failure = std::function<void(const ConfigLoadException& error)>;
    using PostLoadMethod = std::function<void(const std::vector<ConfigEntity*>& entities)>;

    static constexpr const char* IndexPath = "Data/Index";
    static constexpr const char* DataFolder = "Data/";

    // The hub runs the routine; without one the engine's routine runner does.
    explicit ConfigDataLoader(Zelt::Framework::Services::Mono::IMonoService* monoService = nullptr);

    // File name (as in the index) -> callback with that file's entities.
    Platform::OrderedMap<std::string, PostLoadMethod> postLoadMethods;

    // A second registration for the same file is ignored.
    void RegisterPostLoadMethod(const std::string& file, PostLoadMethod callback);

    // A check of the configuration as a whole (entries that name other entries or templates),
    // run after the last file has loaded and before completion. It throws ConfigLoadException
    // naming the entry ("id.Component"); the error then names the file that entry came from.
    using Check = std::function<void()>;
    void AddCheck(Check check);

    // Runs LoadRoutine on the hub. Any argument may be empty. A missing index,
    // a listed file that is missing or malformed, a script that does not parse or a failed check ends the
    // routine: the error is written to the engine log and passed to onError; onComplete is not
    // called.
    void Load(Progression progression, Completion onComplete, Failure onError = {});
    // The routine itself, for callers that attach it to a runner of their own.
    Platform::Routine LoadRoutine(Progression progression, Completion onComplete, Failure onError);

private:
    Zelt::Framework::Services::Mono::IMonoService* monoService_;
    std::vector<Check> checks_;
};
