// The saved game record's state changes: a real change is reported once, a repeat is silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/record/SessionData.h"
#include "framework/logging/Dbg.h"
#include "platform/core/Exceptions.h"
#include "platform/json/Json.h"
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

// A saved game that is JSON but not an object, or holds a number that is not finite, is an error
// that names the record and shows only the start of the text.
TEST_F(SessionRecordTest, ARecordThatIsNotAnObjectOrNotFiniteIsRefusedBriefly) {
    std::string wide = "[";
    for (int i = 0; i < 25000; ++i) wide += "1234,";
    wide += "0]";
    for (const std::string& text : {wide, std::string(R"({"duration": "NaN"})"), std::string(R"({"duration": 1e39})"),
                                    std::string(R"({"duration": "-Infinity"})")}) {
        SCOPED_TRACE(text.substr(0, 40));
        try {
            Platform::Json::Parse(text).get<SessionData>();
            ADD_FAILURE() << "read";
        } catch (const Platform::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find("session_data"), std::string::npos) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 200u) << e.what();
        }
    }
}

}  // namespace
