// Readiness of the app-platform SDK. Its dependency check completes on a worker thread; the
// result is handed to the main thread (picked up at the start of the next frame) and readiness
// is announced there, so nothing that reacts to it runs off the main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/services/AbstractService.h"
#include "platform/core/Event.h"
#include "platform/sdk/AppPlatformSdk.h"

namespace Zelt::Framework::Services::Crash {

class AppPlatformService : public AbstractService {
public:
    using ReadyHandler = Platform::Delegate<void(AppPlatformService*)>;

    Platform::Sdk::AppPlatformApp* app = nullptr;
    bool isReady = false;
    // Raised once, on the main thread, with the service as sender.
    Platform::Event<AppPlatformService*> onReady;

    // Starts the dependency check. Needs an initialised engine.
    AppPlatformService();
    ~AppPlatformService() override;
    AppPlatformService(const AppPlatformService&) = delete;
    AppPlatformService& operator=(const AppPlatformService&) = delete;

    // Ready for the locator at once; readiness of the SDK is separate.
    void OnInit() override;
    void OnDestroy() override;

    // A handler added after readiness is also called at once.
    Platform::DelegateKey AddOnReady(ReadyHandler handler);
    bool RemoveOnReady(const ReadyHandler& handler);

private:
    struct Handoff;
    void TakeHandoff();
    void Complete(Platform::Sdk::DependencyStatus status);

    std::shared_ptr<Handoff> handoff;
    std::uint64_t hook = 0;
};

}  // namespace Zelt::Framework::Services::Crash
