// One HTTP request run on a worker thread; the main thread polls `IsDone()` once per frame, so
// nothing on the frame path ever blocks on the network.
#pragma once

#include <atomic>
#include <memory>
#include <string>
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
    ~WebRequest();  // aborts a request still running; never waits for the network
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

    bool IsDone() const { return state_->done.load(std::memory_order_acquire); }
    // Valid once IsDone() is true.
    WebRequestResult Result() const { return IsDone() ? state_->result : WebRequestResult::InProgress; }
    const std::string& Error() const { return IsDone() ? state_->error : kEmpty; }
    long ResponseCode() const { return IsDone() ? state_->responseCode : 0; }
    const std::string& Text() const { return IsDone() ? state_->responseBody : kEmpty; }
    const std::vector<std::pair<std::string, std::string>>& RequestHeaders() const { return headers_; }
    const std::string& Url() const { return url_; }
    const std::string& Method() const { return method_; }

private:
    // Shared with the worker, which may outlive an aborted request by a moment.
    struct State {
        std::atomic<bool> done{false};
        std::atomic<bool> abort{false};
        // Written by the worker before `done` is released, read after.
        WebRequestResult result = WebRequestResult::InProgress;
        std::string error;
        long responseCode = 0;
        std::string responseBody;
    };
    static void Run(std::shared_ptr<State> state, std::string method, std::string url, std::string body,
                    std::vector<std::pair<std::string, std::string>> headers, int timeoutSeconds);
    static inline const std::string kEmpty;

    std::string method_;
    std::string url_;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> headers_;
    int timeoutSeconds_ = 0;

    bool sent_ = false;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Platform::Net
