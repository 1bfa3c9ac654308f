// The backend's error-code table; codes of 50000 and above are raised on the client side.
#pragma once

#include <optional>
#include <string>

namespace Zelt::Framework::Services::ZeltBackendBase::Constants {

// Pairs an error number, kept as decimal text, with an optional message. Each factory builds a new
// object, so changing one result does not affect the next. The factories from 50000 up bring their
// own fixed message, while the lower ones leave it unset. NakamaErrors and Defaults hold separate
// constants and take no part in building these objects.
class ErrorCodes {
public:
    // Must stay non-explicit, because the factories return braced pairs that convert through it.
    // The number 10000 becomes "10000", without padding.
    ErrorCodes(int code, std::optional<std::string> msg) : Code(std::to_string(code)), Msg(std::move(msg)) {}

    // Being text, it orders by character: "9999" is greater than "50000". Convert it to a number
    // before any range test.
    std::string Code;
    // nullopt means no message was given, which is distinct from an empty one.
    std::optional<std::string> Msg;

    static ErrorCodes InternalServer() { return {10000, std::nullopt}; }
    static ErrorCodes NakamaServer() { return {10001, std::nullopt}; }
    static ErrorCodes CursorEncode() { return {10002, std::nullopt}; }
    static ErrorCodes JsonSerialization() { return {11000, std::nullopt}; }
    static ErrorCodes JsonDeserialization() { return {11500, std::nullopt}; }
    static ErrorCodes Validation() { return {12000, std::nullopt}; }
    static ErrorCodes CursorDecode() { return {12001, std::nullopt}; }
    static ErrorCodes VersionCheckFailed() { return {12002, std::nullopt}; }
    static ErrorCodes Expired() { return {12003, std::nullopt}; }
    static ErrorCodes VersionParse() { return {12004, std::nullopt}; }
    static ErrorCodes VersionMismatch() { return {12005, std::nullopt}; }
    static ErrorCodes AlreadyExists() { return {13000, std::nullopt}; }
    static ErrorCodes Permission() { return {13500, std::nullopt}; }
    static ErrorCodes MaxLimitReached() { return {13501, std::nullopt}; }
    static ErrorCodes NotFound() { return {14000, std::nullopt}; }
    static ErrorCodes ClanNotFound() { return {14001, std::nullopt}; }
    static ErrorCodes Database() { return {15000, std::nullopt}; }
    static ErrorCodes ModuleNotFound() { return {50000, "Module Not Found!"}; }
    static ErrorCodes RequestConnection() { return {50001, "Couldn't send request."}; }
    // Shares its message with RequestConnection, so only the code, 50002 against 50001, tells them
    // apart.
    static ErrorCodes Request() { return {50002, "Couldn't send request."}; }
    static ErrorCodes RequestConnectionTimeout() { return {50003, "Couldn't send request. Timeout."}; }
};

struct NakamaErrors {
    static constexpr const char* GroupNameIsInUse = "Group name is in use.";
};

struct Defaults {
    // Independent of HttpClient::RequestTimeout, which is 3; changing one leaves the other as it
    // was.
    static constexpr int DefaultTimeoutInSec = 20;
    // No key ships with the program: the caller passes its own, or sets TESSERA_BACKEND_SECRET.
    static std::string DefaultSecretKey();
};

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Constants
