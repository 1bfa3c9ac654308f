// How the backend client writes request bodies and reads answers.
#pragma once

#include "platform/json/Json.h"

#include <string>

namespace Zelt::Framework::Services::ZeltBackendBase::Utils {

// Typed objects pass through a Json value on their way to and from text. The templates do the
// object half and call the virtual functions for the text half, so another wire format needs a new
// subclass and no change to the templates.
class ISerializationOption {
public:
    virtual ~ISerializationOption() = default;
    virtual std::string ContentType() const = 0;
    // Throw BackendException (codes 11000 / 11500) after logging the failure.
    virtual std::string SerializeJson(const Platform::Json::Json& obj) const = 0;
    virtual Platform::Json::Json DeserializeJson(const std::string& json) const = 0;

    template <typename T>
    std::string SerializeObject(const T& obj) const;
    template <typename T>
    T DeserializeObject(const std::string& json) const;
};

// Log "DeSerialization Failure: {0}. Error: {1}" / "Serialization Failure: {0}. Error: {1}" and
// throw the matching BackendException.
[[noreturn]] void DeserializationFailed(const std::string& json, const std::string& error);
[[noreturn]] void SerializationFailed(const std::string& what, const std::string& error);

// Conversion errors are reported under the demangled type name, because no text exists yet to
// quote. SerializeJson is called outside the try so that an exception it throws leaves unchanged
// and isn't reported a second time.
template <typename T>
std::string ISerializationOption::SerializeObject(const T& obj) const {
    Platform::Json::Json j;
    try {
        j = Platform::Json::ToJson(obj);
    } catch (const std::exception& e) {
        SerializationFailed(Platform::DemangledName(typeid(T)), e.what());
    }
    return SerializeJson(j);
}

template <typename T>
T ISerializationOption::DeserializeObject(const std::string& json) const {
    // Parsed before the try: a BackendException from here must not be caught below and wrapped
    // again.
    const Platform::Json::Json j = DeserializeJson(json);
    try {
        T value{};
        // The text "null" parses without error but holds no object. Throwing here sends it through
        // the handler below, so the caller gets the usual failure instead of a default T.
        if (j.is_null()) throw Platform::FormatException("the answer holds no object");
        Platform::Json::Read(j, value);
        return value;
    } catch (const std::exception& e) {
        DeserializationFailed(json, e.what());
    }
}

class JsonSerializationOption : public ISerializationOption {
public:
    std::string ContentType() const override { return "application/json"; }
    std::string SerializeJson(const Platform::Json::Json& obj) const override;
    Platform::Json::Json DeserializeJson(const std::string& json) const override;
};

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Utils
