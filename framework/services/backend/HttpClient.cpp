/*
 * Does the untemplated work behind a post: it builds the request, sorts a failed one into an
 * exception, and converts JSON to and from text. Prepare runs before sending, and Failure runs
 * once the wait has ended without success. The JSON methods catch a std::exception from the
 * library and hand its text to helpers that log it and throw a BackendException.
 */
#include "framework/services/backend/HttpClient.h"

#include "framework/logging/Dbg.h"

namespace Zelt::Framework::Services::ZeltBackendBase::Service {

using Models::Exceptions::BackendException;
using Platform::Net::WebRequest;
using Platform::Net::WebRequestResult;
using Zelt::Framework::Utils::Dbg;

std::unique_ptr<WebRequest> HttpClient::Prepare(const std::string& url, std::string body, int timeout) {
    auto request = WebRequest::Post(url, std::move(body));
    request->SetTimeoutSeconds(timeout);
    return request;
}

// Returns the exception instead of throwing it, so that Await can release the request before
// completing the task with the error.
std::exception_ptr HttpClient::Failure(const WebRequest& request, bool isSilent) {
    const std::string& error = request.Error();
    const auto logLine = [&] {
        const std::string line = "Error While Sending Post: " + error;
        if (isSilent) Dbg::Log(line);
        else Dbg::LogError(line);
    };
    switch (request.Result()) {
        case WebRequestResult::ConnectionError:
            logLine();
            // A timeout arrives as a connection error too, and only its error text sets it apart.
            if (error == WebRequest::kTimeoutError)
                return std::make_exception_ptr(BackendException::RequestConnectionTimeoutError(error));
            return std::make_exception_ptr(BackendException::RequestConnectionError(error));
        case WebRequestResult::ProtocolError:
        case WebRequestResult::DataProcessingError:
        case WebRequestResult::InProgress:
            logLine();
            return std::make_exception_ptr(BackendException::RequestError(error));
        // Success would land here, unlogged; Await avoids that by calling only for other results.
        default:
            return std::make_exception_ptr(Platform::ArgumentOutOfRangeException("request result"));
    }
}

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Service

namespace Zelt::Framework::Services::ZeltBackendBase::Utils {

using Zelt::Framework::Utils::Dbg;

std::string JsonSerializationOption::SerializeJson(const Platform::Json::Json& obj) const {
    try {
        return Platform::Json::Dump(obj);
    } catch (const std::exception& e) {
        // Nothing is returned after this call, so the helper must throw on every path; the same
        // holds in DeserializeJson.
        SerializationFailed("object", e.what());
    }
}

Platform::Json::Json JsonSerializationOption::DeserializeJson(const std::string& json) const {
    try {
        return Platform::Json::Parse(json);
    } catch (const std::exception& e) {
        DeserializationFailed(json, e.what());
    }
}

void DeserializationFailed(const std::string& json, const std::string& error) {
    Dbg::LogError("DeSerialization Failure: " + json + ". Error: " + error);
    throw Models::Exceptions::BackendException::JsonDeSerializationError(error);
}

void SerializationFailed(const std::string& what, const std::string& error) {
    Dbg::LogError("Serialization Failure: " + what + ". Error: " + error);
    throw Models::Exceptions::BackendException::JsonSerializationError(error);
}

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Utils
