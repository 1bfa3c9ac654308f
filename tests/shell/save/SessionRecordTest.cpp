// The saved game record's state changes: a real change is reported once, a repeat is silent.
#include <gtest/gtest.h>

#include <vector>

#include "board/session/SessionData.h"
#include "framework/logging/Dbg.h"
#include "tests/support/EngineFixture.h"

namespace {

std::vector<SessionState> published;

void Record(SessionData&, SessionState state) { published.push_back(state); }

class SessionRecordTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        published.clear();
        previous = SessionData::onStateChanged;
        SessionData::onStateChanged = &Record;
        Zelt::Framework::Utils::Dbg::isLoggable = true;
    }
    void TearDown() override {
        Zelt::Framework::Utils::Dbg::isLoggable = false;
        SessionData::onStateChanged = previous;
        EngineFixture::TearDown();
    }
    void (*previous)(SessionData&, SessionState) = nullptr;
};

TEST_F(SessionRecordTest, SetStateReportsChangesOnly) {
    SessionData data;
    data.SetState(SessionState::READY);
    EXPECT_TRUE(published.empty());
    EXPECT_FALSE(HasLog("Session state changed"));

    data.SetState(SessionState::MOVE_CHECK);
    data.SetState(SessionState::MOVE_CHECK);
    data.SetState(SessionState::GAME_OVER);
    EXPECT_EQ(published, (std::vector<SessionState>{SessionState::MOVE_CHECK, SessionState::GAME_OVER}));
    EXPECT_TRUE(HasLog("Session state changed => MOVE_CHECK"));
    EXPECT_TRUE(HasLog("Session state changed => GAME_OVER"));
    EXPECT_EQ(data.GetState(), SessionState::GAME_OVER);
    EXPECT_TRUE(IsFinished(data.GetState()));
}

}  // namespace
