#include "framework/services/analytics/SocialSdkAdapter.h"

#include "platform/sdk/SocialSdk.h"

namespace Zelt::Framework::Services::Analytics {

using Platform::Sdk::SocialSdk;

SocialSdkAdapter::SocialSdkAdapter(Mono::IMonoService& monoService, Att::IAttService& attService)
    : monoService(monoService), attService(attService) {}

void SocialSdkAdapter::Initialize(IAnalyticsService* service) {
    analyticsService = service;
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
        return;
    }
    SocialSdk::Init([this] {
        SocialSdk::ActivateApp();
        SocialSdk::SetAdvertiserTrackingEnabled(attService.GetAuthorizationTrackingStatus() ==
                                                Att::AttStatus::AUTHORIZED);
    });
}

}  // namespace Zelt::Framework::Services::Analytics
