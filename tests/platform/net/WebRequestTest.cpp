/*
 * Runs WebRequest against loopback servers, checking both the bytes it sends and the outcome it
 * reports. A request is built, given headers or a timeout, sent, and then polled through Wait,
 * because Result, Error and Text are only meaningful once IsDone holds. One server captures the
 * raw request text so header order can be checked, and another answers by route to produce
 * success, an error status and a timeout. The destruction test skips the polling, since it needs a
 * request that is still running.
 */
#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "tests/platform/net/LoopbackHttp.h"

using Platform::Net::WebRequest;
using Platform::Net::WebRequestResult;

namespace {
// Polls up to 1000 times with 5 ms sleeps, so a request gets about five seconds to finish. A
// failed ASSERT here returns from this helper only, and the calling test carries on.
void Wait(WebRequest& r) {
    for (int i = 0; i < 1000 && !r.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(r.IsDone());
}
}  // namespace

TEST(WebRequest, SendsHeadersInOrderAndTheBody) {
    TestNet::RawCaptureServer raw;
    auto r = WebRequest::Post(raw.Url("/v1/x"), R"({"a":1})");
    r->SetRequestHeader("token", "t");
    r->SetRequestHeader("timestamp", "1");
    r->SetRequestHeader("nonce", "n");
    r->SetRequestHeader("Content-Type", "application/json");
    r->Send();
    Wait(*r);
    EXPECT_EQ(r->Result(), WebRequestResult::Success) << r->Error();
    EXPECT_EQ(r->Text(), "{}");
    const std::string req = raw.LastRequest();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check on the request line.
    EXPECT_EQ(req.rfind("POST /v1/x HTTP/1.1\r\n", 0), 0u) << req;
    const auto t = req.find("token: t\r\n"), ts = req.find("timestamp: 1\r\n"), n = req.find("nonce: n\r\n"),
               ct = req.find("Content-Type: application/json\r\n");
    ASSERT_NE(t, std::string::npos);
    EXPECT_LT(t, ts);
    EXPECT_LT(ts, n);
    EXPECT_LT(n, ct);
    // The body is 7 characters long and must be the last thing sent, after the headers.
    EXPECT_EQ(req.substr(req.size() - 7), R"({"a":1})");
}

TEST(WebRequest, MapsOutcomes) {
    TestNet::HttpServer http;
    http.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
    http.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("nope", "text/plain");
    });
    http.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Sleeps past the one-second timeout of the matching case, so the client gives up before
        // "late" is written.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    http.Start();

    // An error of "*" accepts any non-empty text; other values must match exactly. The 404 row
    // expects a status-line error and the body too, so an error status does not discard the
    // response.
    struct Case { std::string url; int timeout; WebRequestResult result; std::string error; std::string body; };
    const Case cases[] = {
        {http.Url("/ok"), 5, WebRequestResult::Success, "", "fine"},
        {http.Url("/missing"), 5, WebRequestResult::ProtocolError, "HTTP/1.1 404 Not Found", "nope"},
        {http.Url("/slow"), 1, WebRequestResult::ConnectionError, "Request timeout", ""},
        {"http://127.0.0.1:" + std::to_string(TestNet::ClosedPort()) + "/", 5, WebRequestResult::ConnectionError, "*", ""},
    };
    for (const auto& c : cases) {
        auto r = WebRequest::Get(c.url);
        r->SetTimeoutSeconds(c.timeout);
        r->Send();
        Wait(*r);
        EXPECT_EQ(r->Result(), c.result) << c.url << " " << r->Error();
        if (c.error == "*") EXPECT_FALSE(r->Error().empty());
        else EXPECT_EQ(r->Error(), c.error) << c.url;
        EXPECT_EQ(r->Text(), c.body) << c.url;
    }
}

TEST(WebRequest, RefusesHeaderInjectionAndAbortsOnDestruction) {
    WebRequest r("GET", "http://127.0.0.1:1/");
    // A line break in a value would start a new header line, and a colon would end a name early.
    // Both throw when set, so this request is never sent.
    EXPECT_THROW(r.SetRequestHeader("X", "a\r\nEvil: 1"), Platform::ArgumentException);
    EXPECT_THROW(r.SetRequestHeader("Bad:Name", "v"), Platform::ArgumentException);

    TestNet::HttpServer http;
    http.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    http.Start();
    auto start = std::chrono::steady_clock::now();
    {
        // The inner block ends the request's life before the clock is read, while the handler is
        // normally still in its 300 ms sleep.
        auto slow = WebRequest::Get(http.Url("/slow"));
        slow->Send();
    }  // destruction aborts and joins without waiting out a long transfer
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}
