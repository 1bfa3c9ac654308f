// Tracking authorisation: AUTHORIZED inside OnInit, the event raised once, the routine ended a
// frame later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/hub/MonoService.h"
#include "framework/services/att/AttService.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services;
using Att::AttStatus;

namespace {

// Checks that the tracking service reports AUTHORIZED and tells a listener about it during OnInit.
// The listener has to be added before OnInit, because the event is raised inside that call and is
// not repeated in the frames after it.
class AttServiceTest : public TestSupport::EngineFixture {};

TEST_F(AttServiceTest, ReportsAuthorizedAtOnceAndAlways) {
    auto hub = std::make_shared<Mono::MonoService>();
    Att::AttService att(*hub);
    std::vector<AttStatus> seen;
    att.AddOnAuthorizationTracked(Att::IAttService::AuthorizationListener([&](AttStatus s) { seen.push_back(s); }));
    EXPECT_EQ(att.GetAuthorizationTrackingStatus(), AttStatus::AUTHORIZED);
    att.OnInit();
    EXPECT_EQ(att.GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_EQ(seen, std::vector<AttStatus>{AttStatus::AUTHORIZED});
    // Lets the routine begun by OnInit run out; the count must still be one afterwards.
    StepFrames(3);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_STREQ(Att::ToString(AttStatus::AUTHORIZED), "AUTHORIZED");
    // Fixes the number as well as the name, so reordering the enum would be noticed.
    EXPECT_EQ(static_cast<int>(AttStatus::AUTHORIZED), 3);
    att.OnDestroy();
    EXPECT_EQ(att.GetStatus(), ServiceStatus::DESTROYED);
}

}  // namespace
