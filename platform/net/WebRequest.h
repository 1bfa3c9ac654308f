// One HTTP request run on a worker thread; the main thread polls `IsDone()` once per frame, so
// nothing on the frame path ever blocks on the network.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Platform::Net {

enum class WebRequestResult {
    InProgress,
    Success,
    ConnectionError,      // no answer: refused, unreachable, timed out
    ProtocolError,        // an answer with an HTTP error status
    DataProcessingError,  // an answer that could not be received whole
};

class WebRequest {
public:
    // The error text of a request that ran out of time.
    static constexpr const char* kTimeoutError = "Request timeout";

    WebRequest(std::string method, std::string url);
    ~WebRequest();  // aborts a request still running and waits for its thread
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    static std::unique_ptr<WebRequest> Get(std::string url) { return std::make_unique<WebRequest>("GET", std::move(url)); }
    static std::unique_ptr<WebRequest> Post(std::string url, std::string body);

    // Headers go out in the order they were set; setting a name again replaces its value.
    void SetRequestHeader(const std::string& name, const std::string& value);
    void SetBody(std::string body) { body_ = std::move(body); }
    void SetTimeoutSeconds(int seconds) { timeoutSeconds_ = seconds; }  // 0: no limit

    void Send();   // starts the worker; call once
    void Abort();  // asks the worker to stop; the request ends as a connection error

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once IsDone() is true.
    WebRequestResult Result() const { return IsDone() ? result_ : WebRequestResult::InProgress; }
    const std::string& Error() const { return error_; }
    long ResponseCode() const { return responseCode_; }
    const std::string& Text() const { return responseBody_; }
    const std::vector<std::pair<std::string, std::string>>& RequestHeaders() const { return headers_; }
    const std::string& Url() const { return url_; }
    const std::string& Method() const { return method_; }

private:
    void Run();

    std::string method_;
    std::string url_;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> headers_;
    int timeoutSeconds_ = 0;

    std::thread worker_;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    // Written by the worker before done_ is released, read after.
    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::string responseBody_;
};

}  // namespace Platform::Net
