/*
 * Runs one libcurl transfer on a detached thread and hands the outcome back through a State that
 * the request object and the worker own jointly. Send copies the request's settings into the
 * thread, so Run never touches the WebRequest itself and the object may be destroyed at any
 * moment. Abort and the destructor just set a flag, which the progress callback turns into a
 * cancelled transfer. Run fills in the result fields and sets done last; until then the accessors
 * do not read those fields.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

#include "platform/core/Exceptions.h"

namespace Platform::Net {

namespace {

// Requests may be sent from several threads, and call_once makes the later ones wait until the
// setup has finished.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Called once for each piece of the body. Returning a count other than the one received would make
// curl fail the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// A nonzero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Run reports as "Request
// aborted".
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

std::string StatusLine(long code) {
    switch (code) {
        case 400: return "HTTP/1.1 400 Bad Request";
        case 401: return "HTTP/1.1 401 Unauthorized";
        case 403: return "HTTP/1.1 403 Forbidden";
        case 404: return "HTTP/1.1 404 Not Found";
        case 500: return "HTTP/1.1 500 Internal Server Error";
        case 502: return "HTTP/1.1 502 Bad Gateway";
        case 503: return "HTTP/1.1 503 Service Unavailable";
        default: return "HTTP/1.1 " + std::to_string(code);
    }
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

// The worker holds its own reference to the state, so nothing has to be joined here.
WebRequest::~WebRequest() { state_->abort.store(true); }

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body) {
    auto r = std::make_unique<WebRequest>("POST", std::move(url));
    r->SetBody(std::move(body));
    return r;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // A line break would end the header early and let the rest of the text pass as another header.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
        throw ArgumentException("header '" + name + "' has a line break or colon in its name or a line break in its value");
    for (auto& [n, v] : headers_) {
        // The comparison is exact, so names that differ in case are separate entries.
        if (n == name) {
            v = value;
            return;
        }
    }
    headers_.emplace_back(name, value);
}

void WebRequest::Send() {
    if (sent_) throw InvalidOperationException("the request was already sent");
    sent_ = true;
    GlobalInit();
    // std::thread copies the arguments, so setters called after this no longer affect the request.
    std::thread(Run, state_, method_, url_, body_, headers_, timeoutSeconds_).detach();
}

void WebRequest::Abort() { state_->abort.store(true); }

void WebRequest::Run(std::shared_ptr<State> state, std::string method, std::string url, std::string body,
                     std::vector<std::pair<std::string, std::string>> headers, int timeoutSeconds) {
    State& st = *state;
    CURL* curl = curl_easy_init();
    if (!curl) {
        st.result = WebRequestResult::ConnectionError;
        st.error = "Cannot create the HTTP session";
        st.done.store(true, std::memory_order_release);
        return;
    }
    curl_slist* list = nullptr;
    for (const auto& [n, v] : headers) list = curl_slist_append(list, (n + ": " + v).c_str());
    // curl would add "Expect: 100-continue" to larger bodies; peers need not speak it.
    list = curl_slist_append(list, "Expect:");

    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps curl from using signals for timeouts, which do not work well with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &st.responseBody);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &st.abort);
    // Progress callbacks are off by default, and without them an abort would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    if (timeoutSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps just the pointer, so body has to live until the transfer ends. The explicit
        // size lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    } else if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (!body.empty()) {
            // Setting a body makes curl prepare a POST; the custom request above still supplies
            // the verb that is sent.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        }
    }

    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &st.responseCode);
    if (rc == CURLE_OK) {
        // Redirects are not followed, so a 302 ends up as Success with that code.
        if (st.responseCode >= 400) {
            st.result = WebRequestResult::ProtocolError;
            st.error = StatusLine(st.responseCode);
        } else {
            st.result = WebRequestResult::Success;
        }
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        st.result = WebRequestResult::ConnectionError;
        st.error = kTimeoutError;
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        st.result = WebRequestResult::ConnectionError;
        st.error = "Request aborted";
    } else if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY ||
               rc == CURLE_SEND_ERROR || rc == CURLE_SSL_CONNECT_ERROR || st.responseCode == 0) {
        st.result = WebRequestResult::ConnectionError;
        st.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    } else {
        // A status had arrived but the transfer broke afterwards, for example in the middle of the
        // body.
        st.result = WebRequestResult::DataProcessingError;
        st.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    // Has to come last: the release store makes the fields written above visible to a thread that
    // sees done through IsDone.
    st.done.store(true, std::memory_order_release);
}

}  // namespace Platform::Net
