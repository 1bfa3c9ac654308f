// The one error type of the backend client: a numeric code (as text), its message, and detail.
#pragma once

#include <optional>
#include <string>

#include "framework/services/backend/ErrorCodes.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Reflection.h"
#include "platform/json/Json.h"

namespace Zelt::Framework::Services::ZeltBackendBase::Models::Exceptions {

class BackendException : public Platform::Exception {
public:
    BackendException(std::string code, std::optional<std::string> msg, std::optional<std::string> detail);
    BackendException(const Constants::ErrorCodes& code, std::optional<std::string> detail)
        : BackendException(code.Code, code.Msg, std::move(detail)) {}

    const char* TypeName() const noexcept override { return "BackendException"; }
    std::string ToString() const { return what(); }

    std::string Code;
    std::optional<std::string> Msg;
    std::optional<std::string> Detail;

    static BackendException JsonSerializationError(std::string detail);
    static BackendException JsonDeSerializationError(std::string detail);
    static BackendException RequestConnectionTimeoutError(std::string detail);
    static BackendException RequestConnectionError(std::string detail);
    static BackendException RequestError(std::string detail);
    static BackendException ModuleNotFoundException(std::string detail);

    // Reader settings whose error handler marks every error handled: reading goes on past bad values.
    static const Platform::Json::ReaderSettings& IgnoreErrors();

    static std::string Format(const std::string& code, const std::optional<std::string>& msg,
                              const std::optional<std::string>& detail);

    TESSERA_REFLECT_MEMBERS(BackendException, ::Platform::Reflection::MakeField("code", &BackendException::Code),
                            ::Platform::Reflection::MakeField("msg", &BackendException::Msg),
                            ::Platform::Reflection::MakeField("detail", &BackendException::Detail))
};

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Models::Exceptions
