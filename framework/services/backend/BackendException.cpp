#include "framework/services/backend/BackendException.h"

namespace Zelt::Framework::Services::ZeltBackendBase::Models::Exceptions {

using Constants::ErrorCodes;

std::string BackendException::Format(const std::string& code, const std::optional<std::string>& msg,
                                      const std::optional<std::string>& detail) {
    std::string text = "Code: " + code + ", Msg: " + msg.value_or("");
    if (detail) text += ", Detail: " + *detail;
    return text;
}

BackendException::BackendException(std::string code, std::optional<std::string> msg, std::optional<std::string> detail)
    : Platform::Exception(Format(code, msg, detail)), Code(std::move(code)), Msg(std::move(msg)), Detail(std::move(detail)) {}

BackendException BackendException::JsonSerializationError(std::string detail) { return {ErrorCodes::JsonSerialization(), std::move(detail)}; }
BackendException BackendException::JsonDeSerializationError(std::string detail) { return {ErrorCodes::JsonDeserialization(), std::move(detail)}; }
BackendException BackendException::RequestConnectionTimeoutError(std::string detail) { return {ErrorCodes::RequestConnectionTimeout(), std::move(detail)}; }
BackendException BackendException::RequestConnectionError(std::string detail) { return {ErrorCodes::RequestConnection(), std::move(detail)}; }
BackendException BackendException::RequestError(std::string detail) { return {ErrorCodes::Request(), std::move(detail)}; }
BackendException BackendException::ModuleNotFoundException(std::string detail) { return {ErrorCodes::ModuleNotFound(), std::move(detail)}; }

const Platform::Json::ReaderSettings& BackendException::IgnoreErrors() {
    static const Platform::Json::ReaderSettings settings{[](Platform::Json::ReadError& error) { error.handled = true; }};
    return settings;
}

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Models::Exceptions
