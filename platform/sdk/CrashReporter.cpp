/*
 * Collects crash-report data in one function-local state, with separate lists for log messages and
 * exceptions.
 */
#include "platform/sdk/CrashReporter.h"

#include <mutex>

#include "platform/engine/Log.h"

namespace Platform::Sdk {

namespace {
struct State {
    std::map<std::string, std::string> keys;
    std::vector<std::string> history;
    std::vector<std::string> logs;
    std::vector<RecordedException> exceptions;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    // The map keeps the last value and the history keeps each one: setting "level" to 1 and then 2
    // leaves 2 in the map, with "level=1" and "level=2" in the history.
    S().keys[key] = value;
    S().history.push_back(key + "=" + value);
}

void CrashReporter::Log(const std::string& message) {
    // Qualified because plain Log inside this class names the member function.
    Platform::Log::Info("[CrashReporter] " + message);
    S().logs.push_back(message);
}

void CrashReporter::RecordException(const RecordedException& exception) {
    Platform::Log::Info("[CrashReporter] recorded " + exception.type + ": " + exception.message);
    S().exceptions.push_back(exception);
}

const std::map<std::string, std::string>& CrashReporter::CustomKeys() { return S().keys; }
const std::vector<std::string>& CrashReporter::KeyHistory() { return S().history; }
const std::vector<std::string>& CrashReporter::LogLines() { return S().logs; }
const std::vector<RecordedException>& CrashReporter::Exceptions() { return S().exceptions; }
void CrashReporter::Reset() { S() = State{}; }

}  // namespace Platform::Sdk
