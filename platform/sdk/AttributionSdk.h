// Stand-in for the attribution SDK: nothing leaves the machine. Every call is recorded (and
// logged without the developer key) so tests read what the game handed over.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Platform::Sdk {

// The receiver of the SDK's conversion and attribution callbacks.
class IAttributionConversionListener {
public:
    virtual ~IAttributionConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

using SdkValues = std::vector<std::pair<std::string, std::string>>;

struct SdkEvent {
    std::string name;
    SdkValues values;
};

class AttributionSdk {
public:
    static void InitSdk(const std::string& devKey, const std::string& appId,
                        IAttributionConversionListener* listener);
    static void StartSdk();
    // This device's id; stable for the process (until Reset).
    static std::string GetAttributionId();
    static void SendEvent(const std::string& eventName, const SdkValues& values);
    static void DebugLog(const std::string& label, const std::string& text);

    // What the SDK was given, for tests.
    static bool IsInitialized();
    static bool IsStarted();
    static const std::string& DevKey();
    static const std::string& AppId();
    static IAttributionConversionListener* Listener();
    static const std::vector<SdkEvent>& Events();
    static const std::vector<std::pair<std::string, std::string>>& DebugLines();
    static void SetAttributionId(std::string id);
    static void Reset();
};

}  // namespace Platform::Sdk
