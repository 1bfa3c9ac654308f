// Client of the note service's REST API: database descriptions, database queries and users, as
// raw JSON text or typed models. Every request is a routine the caller runs on the hub.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "framework/notes_client/NotionModels.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

namespace Platform::Net {
class WebRequest;
}

namespace Zelt::Framework::Utils::Notion {

class Notion {
public:
    enum class RequestType { GET = 0, POST = 1 };
    using TextCallback = std::function<void(const std::string&)>;

    static constexpr const char* version = "v1";
    static constexpr const char* kDefaultApiHost = "https://api.notion.com/";

    // The API root is a setting (TESSERA_NOTES_API_HOST, or SetApiHost), so tests use loopback.
    static void SetApiHost(std::string host);
    static std::string rootUrl();   // host + "v1"
    static std::string urlDB();     // rootUrl + "/databases"
    static std::string urlUsers();  // rootUrl + "/users"

    explicit Notion(std::string apiKey);

    Platform::Routine GetJSON(std::string url, TextCallback callback);
    Platform::Routine PostJSON(std::string url, TextCallback callback, std::optional<std::string> form = std::nullopt);
    // Ids go into the path: anything but letters, digits and "-" is refused (ArgumentException).
    Platform::Routine GetDatabaseJSON(const std::string& database_id, TextCallback callback);
    Platform::Routine QueryDatabaseJSON(const std::string& database_id, TextCallback callback);

    template <typename T>
    Platform::Routine GetDatabase(const std::string& database_id, std::function<void(const Database<T>&)> callback) {
        return GetDatabaseJSON(database_id, Typed<Database<T>>(std::move(callback)));
    }
    template <typename T>
    Platform::Routine QueryDatabase(const std::string& database_id,
                                    std::function<void(const DatabaseQueryResponse<T>&)> callback) {
        return QueryDatabaseJSON(database_id, Typed<DatabaseQueryResponse<T>>(std::move(callback)));
    }
    Platform::Routine GetUsers(std::function<void(const DatabaseUsers&)> callback);

private:
    std::unique_ptr<Platform::Net::WebRequest> WebRequestWithAuth(const std::string& url, RequestType requestType,
                                                                  const std::optional<std::string>& form) const;
    // The request line is logged in the routine's first step, when it is started.
    static Platform::Routine Send(std::unique_ptr<Platform::Net::WebRequest> request, TextCallback callback,
                                  std::string logLine);
    static void ValidateId(const std::string& id);

    // An empty cell ("number": null) reads as absent, so one such cell costs no other row.
    static void DropNullMembers(Platform::Json::Json& json);

    // Reads the body as M, members by exact name; a body that does not read gives an empty model
    // and an error line.
    template <typename M>
    TextCallback Typed(std::function<void(const M&)> callback) const {
        return [debug = debug, callback = std::move(callback)](const std::string& json) {
            if (debug) Platform::Log::Info(json);
            M model{};
            try {
                if (!json.empty()) {
                    auto parsed = Platform::Json::Parse(json);
                    DropNullMembers(parsed);
                    Platform::Json::ExactMemberNames exact;
                    Platform::Json::Read(parsed, model);
                }
            } catch (const std::exception& e) {
                Platform::Log::Error(std::string("Notion: could not read the answer: ") + e.what() + "; body: " + json);
                model = M{};
            }
            callback(model);
        };
    }

    bool debug = true;
    std::string apiKey;
};

}  // namespace Zelt::Framework::Utils::Notion
