/*
 * Runs the Notion client against a local HTTP server instead of the real service. SetUp registers
 * canned answers, starts the server and points the client's API host at it; each test then starts
 * a client routine and steps engine frames until it ends. The handlers note what arrived in a
 * shared list, so a test can check both the request sent and the model handed to its callback.
 */
#include "framework/notes_client/Notion.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/RoutineRunner.h"
#include "tests/platform/net/LoopbackHttp.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Utils::Notion;

namespace {
// The member names double as the column names looked up in the JSON, including their case.
struct Columns {
    TitleProperty Name;
    NumberProperty Score;
    CheckboxProperty Done;
    TESSERA_REFLECT(Columns, Name, Score, Done)
};

struct Seen {
    std::string method, path, auth, contentType, version, body;
};

class NotesClient : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Copied into each handler by [=], because this local is gone once SetUp returns while the
        // handlers live on with the server.
        auto record = [this](const httplib::Request& req) {
            seen.push_back({req.method, req.path, req.get_header_value("Authorization"),
                            req.get_header_value("Content-Type"), req.get_header_value("Notion-Version"), req.body});
        };
        http.server.Get("/v1/databases/db-1", [=](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(R"({"id":"db-1","title":[{"type":"text","plain_text":"Scores"}],"properties":{}})", "application/json");
        });
        http.server.Post("/v1/databases/db-1/query", [=](const httplib::Request& req, httplib::Response& res) {
            record(req);
            // Name has empty content but a link, which makes the reader fall back to the link. The
            // rollup column has no member in Columns and must be skipped without spoiling the row.
            res.set_content(R"({"results":[{"id":"p1","properties":{
                "Name":{"type":"title","title":[{"text":{"content":"","link":"https://x.example"}}]},
                "Score":{"type":"number","number":2.5},"Done":{"type":"checkbox","checkbox":true},
                "Unknown":{"type":"rollup"}}}]})", "application/json");
        });
        http.server.Post("/v1/databases/db-2/query", [=](const httplib::Request& req, httplib::Response& res) {
            record(req);
            // Row p1 has a null number and a lower-case "done"; row p2 is the fully filled
            // counterpart.
            res.set_content(R"({"results":[
                {"id":"p1","properties":{"Score":{"type":"number","number":null},"done":{"type":"checkbox","checkbox":true}}},
                {"id":"p2","properties":{"Score":{"type":"number","number":3},"Done":{"type":"checkbox","checkbox":true}}}]})",
                            "application/json");
        });
        http.server.Get("/v1/users/", [=](const httplib::Request& req, httplib::Response& res) {
            record(req);
            // An error status with a JSON body, so that the failure path still has something to
            // log and parse.
            res.status = 401;
            res.set_content(R"({"object":"error","status":401})", "application/json");
        });
        http.Start();
        // Comes after Start because the address is asked from the running server.
        Notion::SetApiHost(http.Url("/"));
    }

    // Drives a routine to its end. The frames move the routine on and the 2 ms sleeps give the
    // server time to answer; after 600 rounds the assertion fails instead of hanging the program.
    void RunToEnd(Platform::Routine routine) {
        auto handle = Platform::RoutineRunner::Start(std::move(routine));
        for (int i = 0; i < 600 && handle.IsRunning(); ++i) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(handle.IsRunning());
    }

    TestNet::HttpServer http;
    // Filled by the server's handlers; the tests read it only after RunToEnd has returned.
    std::vector<Seen> seen;
    Notion client{"secret-token"};
};
}  // namespace

TEST_F(NotesClient, SendsTheFixedHeadersAndPaths) {
    std::string raw;
    RunToEnd(client.GetDatabaseJSON("db-1", [&](const std::string& body) { raw = body; }));
    DatabaseQueryResponse<Columns> rows;
    RunToEnd(client.QueryDatabase<Columns>("db-1", [&](const DatabaseQueryResponse<Columns>& r) { rows = r; }));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/v1/databases/db-1");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].path, "/v1/databases/db-1/query");
    // The query is a POST without a body.
    EXPECT_EQ(seen[1].body, "");
    for (const auto& s : seen) {
        EXPECT_EQ(s.auth, "Bearer secret-token");
        EXPECT_EQ(s.contentType, "application/json");
        EXPECT_EQ(s.version, "2021-05-13");
    }
    EXPECT_NE(raw.find("Scores"), std::string::npos);
    ASSERT_EQ(rows.results.size(), 1u);
    const Columns& c = rows.results[0].properties;
    EXPECT_EQ(c.Name.Value().value_or("-"), "https://x.example");  // empty content: the link
    EXPECT_EQ(c.Score.ToString(), "2.5");
    EXPECT_EQ(c.Done.ToString(), "True");
    EXPECT_TRUE(HasLog("GET Requesting: " + Notion::urlDB() + "/db-1"));
    EXPECT_TRUE(HasLog("POST Requesting: " + Notion::urlDB() + "/db-1/query"));
    // The requests are logged with their addresses, but the token must not show up in any line.
    for (const auto& line : LogTexts()) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
}

TEST_F(NotesClient, EmptyCellsReadAsAbsentAndNamesMatchExactly) {
    DatabaseQueryResponse<Columns> rows;
    RunToEnd(client.QueryDatabase<Columns>("db-2", [&](const DatabaseQueryResponse<Columns>& r) { rows = r; }));
    ASSERT_EQ(rows.results.size(), 2u);
    EXPECT_EQ(rows.results[0].id, "p1");
    EXPECT_EQ(rows.results[0].properties.Score.type, "number");
    // A null number has type "number" and reads as 0, not as an error.
    EXPECT_EQ(rows.results[0].properties.Score.Value(), 0.f);
    EXPECT_FALSE(rows.results[0].properties.Done.Value());  // "done" is not the column "Done"
    EXPECT_EQ(rows.results[1].properties.Score.Value(), 3.f);
    EXPECT_TRUE(rows.results[1].properties.Done.Value());
}

TEST_F(NotesClient, FailedRequestsStillGiveTheBodyAndAnEmptyModel) {
    bool called = false;
    DatabaseUsers users;
    // Filled beforehand so that the emptiness check below proves the callback delivered a fresh,
    // empty model.
    users.results.resize(3);
    RunToEnd(client.GetUsers([&](const DatabaseUsers& u) { called = true; users = u; }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/v1/users/");
    EXPECT_TRUE(called);
    EXPECT_TRUE(users.results.empty());
    // The status is logged as a warning, and the body of the failed answer is logged too.
    EXPECT_TRUE(HasLog("401", Platform::LogType::Warning));
    EXPECT_TRUE(HasLog(R"({"object":"error","status":401})"));
}

TEST_F(NotesClient, RefusesIdsThatWouldChangeThePath) {
    for (const char* id : {"", "../users", "a/b", "a?b=c", "id#x"})
        EXPECT_THROW(client.GetDatabaseJSON(id, nullptr), Platform::ArgumentException) << id;
}

TEST_F(NotesClient, AStoppedRoutineNeverCallsBack) {
    http.server.Get("/v1/databases/slow", [](const httplib::Request&, httplib::Response& res) {
        // Long enough that the answer cannot have arrived when the routine is stopped one frame
        // after its start.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("{}", "application/json");
    });
    bool called = false;
    auto handle = Platform::RoutineRunner::Start(client.GetDatabaseJSON("slow", [&](const std::string&) { called = true; }));
    StepFrames(1);
    handle.Stop();
    // Waits at least 600 ms, twice the server's delay, so a late answer would have had time to
    // reach the callback.
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(called);
}
