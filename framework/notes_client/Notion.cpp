/*
 * Turns a call on the note service into a routine that sends one authorised web request and hands
 * the body text to a callback. Id checks and URL building happen first, then GetJSON or PostJSON
 * prepares the request and Send, the one coroutine here, waits for the answer. Typed calls wrap
 * their callback beforehand, so parsing runs inside it once Send has released the request. The API
 * host is shared by the whole process, while the key belongs to one client.
 */
#include "framework/notes_client/Notion.h"

#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/net/WebRequest.h"

namespace Zelt::Framework::Utils::Notion {

using Platform::Net::WebRequest;
using Platform::Net::WebRequestResult;

namespace {
// The environment is read once, on first use, and an empty variable counts as unset. The returned
// reference lets SetApiHost replace the value for URLs built later.
std::string& ApiHost() {
    static std::string host = [] {
        const char* v = std::getenv("TESSERA_NOTES_API_HOST");
        return std::string(v && *v ? v : Notion::kDefaultApiHost);
    }();
    return host;
}
}  // namespace

void Notion::SetApiHost(std::string host) {
    // rootUrl appends "v1" with nothing between, so the host has to end in a slash.
    if (host.empty() || host.back() != '/') host += '/';
    ApiHost() = std::move(host);
}
std::string Notion::rootUrl() { return ApiHost() + version; }
std::string Notion::urlDB() { return rootUrl() + "/databases"; }
std::string Notion::urlUsers() { return rootUrl() + "/users"; }

Notion::Notion(std::string apiKey) : apiKey(std::move(apiKey)) {}

// A POST without a form sends an empty body; a form passed with GET is ignored.
std::unique_ptr<WebRequest> Notion::WebRequestWithAuth(const std::string& url, RequestType requestType,
                                                       const std::optional<std::string>& form) const {
    auto request = requestType == RequestType::POST ? WebRequest::Post(url, form.value_or("")) : WebRequest::Get(url);
    request->SetRequestHeader("Authorization", "Bearer " + apiKey);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetRequestHeader("Notion-Version", "2021-05-13");
    return request;
}

Platform::Routine Notion::Send(std::unique_ptr<WebRequest> request, TextCallback callback, std::string logLine) {
    if (!logLine.empty()) Platform::Log::Info(logLine);
    request->Send();
    // Stopping the routine here destroys the request, which aborts it; the callback is not called.
    co_await Platform::Wait::UntilDone(request.get());
    // A failure is only logged. The callback below still runs with whatever body came, and Typed
    // gives an empty model if that cannot be read.
    if (request->Result() != WebRequestResult::Success)
        Platform::Log::Warning(request->Method() + " " + request->Url() + " failed: " + request->Error() +
                               "; body: " + request->Text());
    // Kept as a separate string because the request is destroyed before the callback runs.
    const std::string body = request->Text();
    request.reset();
    if (callback) callback(body);
}

Platform::Routine Notion::GetJSON(std::string url, TextCallback callback) {
    return Send(WebRequestWithAuth(url, RequestType::GET, std::nullopt), std::move(callback),
                debug ? "GET Requesting: " + url : std::string());
}

Platform::Routine Notion::PostJSON(std::string url, TextCallback callback, std::optional<std::string> form) {
    return Send(WebRequestWithAuth(url, RequestType::POST, form), std::move(callback),
                debug ? "POST Requesting: " + url : std::string());
}

// Edits in place at any depth: {"a": null, "b": [null, {"c": null}]} becomes {"b": [null, {}]}.
// Nulls directly inside an array stay, so element positions do not shift.
void Notion::DropNullMembers(Platform::Json::Json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end();) {
            if (it->is_null()) {
                it = json.erase(it);
            } else {
                DropNullMembers(*it);
                ++it;
            }
        }
    } else if (json.is_array()) {
        for (auto& element : json) DropNullMembers(element);
    }
}

void Notion::ValidateId(const std::string& id) {
    // Accepts 1 to 64 characters. A '/' or '?' would change which URL is requested.
    bool ok = !id.empty() && id.size() <= 64;
    for (char c : id) ok = ok && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-');
    if (!ok) throw Platform::ArgumentException("'" + id + "' is not a database id (letters, digits and '-' only)");
}

Platform::Routine Notion::GetDatabaseJSON(const std::string& database_id, TextCallback callback) {
    // This is a plain function, not a coroutine, so a bad id throws at the call, before a routine
    // exists.
    ValidateId(database_id);
    return GetJSON(urlDB() + "/" + database_id, std::move(callback));
}

Platform::Routine Notion::QueryDatabaseJSON(const std::string& database_id, TextCallback callback) {
    ValidateId(database_id);
    return PostJSON(urlDB() + "/" + database_id + "/query", std::move(callback), std::nullopt);
}

Platform::Routine Notion::GetUsers(std::function<void(const DatabaseUsers&)> callback) {
    return GetJSON(urlUsers() + "/", Typed<DatabaseUsers>(std::move(callback)));
}

}  // namespace Zelt::Framework::Utils::Notion
