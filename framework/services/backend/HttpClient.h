// Posts JSON to the game backend and turns every failure into a BackendException. The answer
// arrives as a Task completed on the main thread; the request itself runs off it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/backend/BackendException.h"
#include "framework/services/backend/BaseResponse.h"
#include "framework/services/backend/ISerializationOption.h"
#include "framework/services/backend/ZeltBackendAuthService.h"
#include "platform/core/Task.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/net/WebRequest.h"

namespace Zelt::Framework::Services::ZeltBackendBase::Service {

using Headers = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    static constexpr int RequestTimeout = 3;

    explicit HttpClient(std::shared_ptr<Utils::ISerializationOption> serializationOption)
        : serializationOption(std::move(serializationOption)) {}

    // `headers` may be null (adds nothing). The body is written before anything is sent; a
    // body the JSON writer refuses throws from this call.
    template <typename T, typename D>
    Platform::Task<T> Post(const std::string& url, const D& data, const Headers* headers, int timeout) {
        return SendPostRequest<T>(PreparePost(url, data, headers, timeout), false);
    }

    template <typename T, typename D>
    Platform::Task<T> Post(const std::string& url, const D& data, const Models::Entities::AuthHeaders* headers,
                           int timeout, bool isSilent) {
        return SendPostRequest<T>(PreparePost(url, data, headers, timeout), isSilent);
    }

    // The request a Post sends, not yet sent: the caller's headers in order, then Content-Type.
    template <typename D>
    std::unique_ptr<Platform::Net::WebRequest> PreparePost(const std::string& url, const D& data, const Headers* headers,
                                                           int timeout) const {
        auto request = Prepare(url, Body(data), timeout);
        if (headers)
            for (const auto& [name, value] : *headers) request->SetRequestHeader(name, value);
        request->SetRequestHeader("Content-Type", serializationOption->ContentType());
        return request;
    }
    template <typename D>
    std::unique_ptr<Platform::Net::WebRequest> PreparePost(const std::string& url, const D& data,
                                                           const Models::Entities::AuthHeaders* headers, int timeout) const {
        auto request = Prepare(url, Body(data), timeout);
        if (headers) {
            request->SetRequestHeader("token", headers->token);
            request->SetRequestHeader("timestamp", headers->timestamp);
            request->SetRequestHeader("nonce", headers->nonce);
        }
        request->SetRequestHeader("Content-Type", serializationOption->ContentType());
        return request;
    }

    std::shared_ptr<Utils::ISerializationOption> serializationOption;

private:
    template <typename D>
    static std::string Body(const D& data) {
        return Platform::Json::Dump(Platform::Json::ToJson(data));
    }
    static std::unique_ptr<Platform::Net::WebRequest> Prepare(const std::string& url, std::string body, int timeout);

    // Logs the failure the way the request ended and returns the matching error.
    static std::exception_ptr Failure(const Platform::Net::WebRequest& request, bool isSilent);

    template <typename T>
    Platform::Task<T> SendPostRequest(std::unique_ptr<Platform::Net::WebRequest> request, bool isSilent) {
        Platform::TaskCompletionSource<T> source;
        Platform::Task<T> task = source.GetTask();
        request->Send();
        Platform::RoutineRunner::Start(Await<T>(std::shared_ptr<Platform::Net::WebRequest>(std::move(request)),
                                                std::move(source), serializationOption, isSilent));
        return task;
    }

    template <typename T>
    static Platform::Routine Await(std::shared_ptr<Platform::Net::WebRequest> request,
                                   Platform::TaskCompletionSource<T> source,
                                   std::shared_ptr<Utils::ISerializationOption> option, bool isSilent) {
        co_await Platform::Wait::UntilDone(request);
        if (request->Result() != Platform::Net::WebRequestResult::Success) {
            auto error = Failure(*request, isSilent);
            request.reset();  // released before the error is passed on
            source.TrySetException(error);
            co_return;
        }
        try {
            T answer = option->template DeserializeObject<T>(request->Text());
            request.reset();
            if (answer.retCode != "0")
                throw Models::Exceptions::BackendException(answer.retCode, answer.msg, std::nullopt);
            source.TrySetResult(std::move(answer));
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
    }
};

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Service
