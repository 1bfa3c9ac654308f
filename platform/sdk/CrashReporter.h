// Stand-in for the app platform's crash-reporting module: custom keys, log lines and recorded
// errors are kept in memory (and echoed to the engine log) for tests to read.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Platform::Sdk {

struct RecordedException {
    std::string type;
    std::string message;
    std::string stackTrace;
};

class CrashReporter {
public:
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void Log(const std::string& message);
    static void RecordException(const RecordedException& exception);

    static const std::map<std::string, std::string>& CustomKeys();
    // Every SetCustomKey in call order, "key=value".
    static const std::vector<std::string>& KeyHistory();
    static const std::vector<std::string>& LogLines();
    static const std::vector<RecordedException>& Exceptions();
    static void Reset();
};

}  // namespace Platform::Sdk
