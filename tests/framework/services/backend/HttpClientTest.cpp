/*
 * Drives HttpClient against a loopback server whose routes each give one kind of answer: success,
 * a backend error code, bad JSON, null, status 500 or a late reply. A post returns a task that
 * completes while frames are stepped, so the tests call Await before they look at the result.
 * Success is read from the task's result and from the request data that the /ok route stored in
 * the fixture. Failures come out of the task as a BackendException, and the captured log shows
 * whether an error was reported too.
 */
#include "framework/services/backend/HttpClient.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "tests/platform/net/LoopbackHttp.h"
#include "tests/support/EngineFixture.h"

namespace Backend = Zelt::Framework::Services::ZeltBackendBase;
using Backend::Models::Entities::AuthHeaders;
using Backend::Models::Exceptions::BackendException;
using Backend::Models::Res::BaseResponse;
using Backend::Service::HttpClient;

struct Unwritable;
// The specialization has to stand before the first use of the converter for this type. The type
// can still be incomplete here, because both functions take it by reference.
template <>
struct Platform::Json::Converter<Unwritable> {
    // A plain runtime_error is thrown so that the test can see the serializer turn a foreign
    // exception into a BackendException.
    static Json Write(const Unwritable&) { throw std::runtime_error("no JSON form"); }
    static void Read(const Json&, Unwritable&) {}
};

namespace {
struct ScoreAnswer : BaseResponse {
    int best = 0;
    // Naming the base makes its members part of the JSON form too, which is how msg gets filled
    // from the answer.
    TESSERA_REFLECT_DERIVED(ScoreAnswer, BaseResponse, best)
};
struct ScoreRequest {
    std::string user;
    int score = 0;
    TESSERA_REFLECT(ScoreRequest, user, score)
};

class BackendClient : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Handlers run on the server's own threads. The tests read these strings after the task
        // has completed, when the handler has finished writing them.
        http.server.Post("/ok", [this](const httplib::Request& req, httplib::Response& res) {
            lastBody = req.body;
            // An absent header reads as an empty string, so each request to this route also clears
            // what an earlier one left behind.
            lastToken = req.get_header_value("token");
            lastTimestamp = req.get_header_value("timestamp");
            lastNonce = req.get_header_value("nonce");
            lastExtra = req.get_header_value("x-client");
            lastContentType = req.get_header_value("Content-Type");
            res.set_content(R"({"ret_code":"0","msg":"whatever","best":42})", "application/json");
        });
        http.server.Post("/expired", [](const httplib::Request&, httplib::Response& res) {
            // Here ret_code is a number, while /ok sends it as a string. Both forms have to be
            // readable, and this one ends up as the code "12003".
            res.set_content(R"({"ret_code":12003,"msg":"token expired"})", "application/json");
        });
        http.server.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{not json", "application/json");
        });
        http.server.Post("/null", [](const httplib::Request&, httplib::Response& res) {
            // This is valid JSON but holds no object, and it has to fail like unreadable text.
            res.set_content("null", "application/json");
        });
        http.server.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            // The body differs from the status line, so the expected detail shows that the error
            // text comes from the status.
            res.set_content("oops", "text/plain");
        });
        http.server.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
            // The delay lies well beyond the one second timeout that the failure table uses for
            // this route.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content(R"({"ret_code":"0"})", "application/json");
        });
        http.Start();
    }

    template <typename T>
    void Await(const Platform::Task<T>& task) {
        // Sleeping 5 ms up to 600 times allows at least 3 seconds, more than the slowest route
        // needs. The frames have to be stepped here because nothing else advances the engine
        // during a test.
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(task.IsCompleted());
    }

    template <typename T>
    BackendException FailureOf(const Platform::Task<T>& task) {
        try {
            // Result rethrows the exception the task failed with.
            task.Result();
        } catch (const BackendException& e) {
            return e;
        }
        ADD_FAILURE() << "the task did not fail with a BackendException";
        // An empty code lets the caller's own comparison run on after the failure has been
        // recorded.
        return BackendException("", std::nullopt, std::nullopt);
    }

    HttpClient client{std::make_shared<Backend::Utils::JsonSerializationOption>()};
    TestNet::HttpServer http;
    std::string lastBody, lastToken, lastTimestamp, lastNonce, lastExtra, lastContentType;
};
}  // namespace

TEST_F(BackendClient, CompletesWithTheAnswerWhenRetCodeIsZero) {
    const AuthHeaders auth("tok", "123", "nonce");
    auto task = client.Post<ScoreAnswer>(http.Url("/ok"), ScoreRequest{"ann", 7}, &auth, 5, false);
    EXPECT_FALSE(task.IsCompleted());  // never inside the call
    Await(task);
    EXPECT_EQ(task.Result().best, 42);
    EXPECT_EQ(task.Result().msg, "whatever");
    EXPECT_EQ(lastBody, R"({"user":"ann","score":7})");
    EXPECT_EQ(lastToken, "tok");
    EXPECT_EQ(lastTimestamp, "123");
    EXPECT_EQ(lastNonce, "nonce");
    EXPECT_EQ(lastContentType, "application/json");

    const Backend::Service::Headers extra{{"x-client", "test"}};
    // Leaving out the last argument uses the default, which logs errors, as the failure table
    // below relies on.
    auto plain = client.Post<ScoreAnswer>(http.Url("/ok"), ScoreRequest{}, &extra, 5);
    Await(plain);
    EXPECT_EQ(lastExtra, "test");
    // The second request carried no token, so the "tok" of the first one has been overwritten.
    EXPECT_EQ(lastToken, "");
}

TEST_F(BackendClient, HeadersGoInTheCallersOrderThenTheContentType) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const AuthHeaders auth("tok", "123", "n0");
    // PreparePost builds the request without sending it, so the address need not exist.
    EXPECT_EQ(client.PreparePost("http://x/", ScoreRequest{}, &auth, 5)->RequestHeaders(),
              (Pairs{{"token", "tok"}, {"timestamp", "123"}, {"nonce", "n0"}, {"Content-Type", "application/json"}}));
    // The names are deliberately not in alphabetical order: sorting would put x-a first and fail
    // the comparison.
    const Backend::Service::Headers extra{{"x-b", "2"}, {"x-a", "1"}};
    EXPECT_EQ(client.PreparePost("http://x/", ScoreRequest{}, &extra, 5)->RequestHeaders(),
              (Pairs{{"x-b", "2"}, {"x-a", "1"}, {"Content-Type", "application/json"}}));
    // The cast picks the header type, which a bare nullptr would leave open. A null pointer adds
    // no headers of its own.
    EXPECT_EQ(client.PreparePost("http://x/", ScoreRequest{}, static_cast<const AuthHeaders*>(nullptr), 5)->RequestHeaders(),
              (Pairs{{"Content-Type", "application/json"}}));
}

struct Unwritable {};

TEST_F(BackendClient, SerializationFailuresNameTheType) {
    Backend::Utils::JsonSerializationOption option;
    try {
        option.SerializeObject(Unwritable{});
        ADD_FAILURE() << "no failure";
    } catch (const BackendException& e) {
        EXPECT_EQ(e.Code, "11000");
        EXPECT_EQ(e.Detail.value_or(""), "no JSON form");
    }
    EXPECT_TRUE(HasLog("Serialization Failure: Unwritable. Error: no JSON form", Platform::LogType::Error));
}

TEST_F(BackendClient, MapsEveryFailureToItsCode) {
    // An empty text skips the message check, and a null log means that no error may be logged at
    // all.
    struct Case { std::string url; int timeout; std::string code; std::string text; const char* log; };
    const std::string refused = "http://127.0.0.1:" + std::to_string(TestNet::ClosedPort()) + "/x";
    const Case cases[] = {
        {http.Url("/expired"), 5, "12003", "Code: 12003, Msg: token expired", nullptr},
        {http.Url("/broken"), 5, "11500", "", "DeSerialization Failure: {not json. Error: "},
        {http.Url("/null"), 5, "11500", "", "DeSerialization Failure: null. Error: "},
        {http.Url("/fail"), 5, "50002", "Code: 50002, Msg: Couldn't send request., Detail: HTTP/1.1 500 Internal Server Error",
         "Error While Sending Post: HTTP/1.1 500 Internal Server Error"},
        {http.Url("/slow"), 1, "50003", "Code: 50003, Msg: Couldn't send request. Timeout., Detail: Request timeout",
         "Error While Sending Post: Request timeout"},
        {refused, 5, "50001", "Code: 50001, Msg: Couldn't send request., Detail: ", "Error While Sending Post: "},
    };
    for (const auto& c : cases) {
        // Without this, an error logged by an earlier case could satisfy or break the checks of
        // the next one.
        ClearLog();
        const Backend::Service::Headers headers{{"x-client", "test"}};
        auto task = client.Post<ScoreAnswer>(c.url, ScoreRequest{}, &headers, c.timeout);
        Await(task);
        const BackendException e = FailureOf(task);
        EXPECT_EQ(e.Code, c.code) << c.url;
        if (!c.text.empty()) {
            // The detail is the request's own error text, whole.
            const std::string detail = e.Detail.value_or("");
            // The wording of a refused connection depends on the system, so that row ends at
            // "Detail: " and the actual detail is appended. The other rows are compared as they
            // stand.
            EXPECT_EQ(std::string(e.what()), c.text.ends_with("Detail: ") ? c.text + detail : c.text) << c.url;
            // Codes starting with 5 mark requests that failed in sending. Their detail must not be
            // empty and must appear whole in the log.
            if (c.code.starts_with("5")) {
                EXPECT_FALSE(detail.empty());
                EXPECT_TRUE(HasLog("Error While Sending Post: " + detail, Platform::LogType::Error)) << c.url;
            }
        }
        if (c.log) {
            EXPECT_TRUE(HasLog(c.log, Platform::LogType::Error)) << c.url;
        } else {
            // A code sent by the backend, such as 12003, is an ordinary answer: the task fails but
            // no error is logged.
            EXPECT_EQ(CountLogs(Platform::LogType::Error), 0) << c.url;
        }
    }
}

TEST_F(BackendClient, SilentFailuresLogNoError) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(TestNet::ClosedPort()) + "/x";
    auto task = client.Post<ScoreAnswer>(refused, ScoreRequest{}, static_cast<const AuthHeaders*>(nullptr), 5, true);
    Await(task);
    // Silence concerns the log alone, and the caller still gets the exception.
    EXPECT_EQ(FailureOf(task).Code, "50001");
    EXPECT_EQ(CountLogs(Platform::LogType::Error), 0);
}
