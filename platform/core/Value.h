// The boxed value ("object" of the original object model): null, or exactly one of the integers
// of every width and signedness, an enum value of its own type, float, double, bool, string,
// date-time or a shared object handle. Reads are exact: an int32 is not readable as int64, int16
// or float, nor an enum as its number (InvalidCastException), as unboxing behaves.
//
// Lists, maps and records travel as object handles: Value::Object(std::make_shared<T>(...)) and
// As<std::shared_ptr<T>>() with the same T. Parsed JSON (objects and arrays) is boxed the same way
// as std::shared_ptr<Platform::Json::Json> by platform/json.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace Platform {

// The order follows the variant below; the kinds added later are appended so older switches keep their meaning.
enum class ValueType { Null, Int32, Int64, Float, Double, Bool, String, DateTime, Object,
                       SByte, Byte, Int16, UInt16, UInt32, UInt64, Enum };

// A shared reference to an object of any type, with that type's identity.
struct ObjectHandle {
    std::shared_ptr<void> pointer;
    std::type_index type = typeid(void);
    friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) { return a.pointer == b.pointer; }
};

// An enum value with its enum type's identity; the number is kept as a 64-bit integer.
struct EnumBox {
    std::type_index type = typeid(void);
    std::int64_t number = 0;
    friend bool operator==(const EnumBox& a, const EnumBox& b) { return a.type == b.type && a.number == b.number; }
};

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : data_(v) {}
    // Every integer keeps its width and signedness.
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    Value(I v) : data_(static_cast<typename Exact<I>::type>(v)) {}
    template <typename E>
        requires std::is_enum_v<E>
    Value(E v) : data_(EnumBox{typeid(E), static_cast<std::int64_t>(v)}) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(const char* v) {
        if (v) data_ = std::string(v);
    }
    Value(DateTime v) : data_(v) {}
    // A null pointer gives a null value.
    template <typename T>
    Value(std::shared_ptr<T> object) {
        if (object) data_ = ObjectHandle{std::const_pointer_cast<std::remove_const_t<T>>(std::move(object)),
                                         typeid(std::remove_const_t<T>)};
    }

    template <typename T>
    static Value Object(std::shared_ptr<T> object) { return Value(std::move(object)); }

    ValueType Type() const { return static_cast<ValueType>(data_.index()); }
    bool IsNull() const { return data_.index() == 0; }
    // The runtime's type name: "Int32", "Int64", "Int16", "UInt32", …, "Single", "Double", "Boolean",
    // "String", "DateTime", the enum's or the object's class name, or "null".
    std::string TypeName() const;
    // For object handles and enums: the stored type; typeid(void) otherwise.
    std::type_index ObjectType() const;
    // Whether this is a boxed integer of any width (not an enum, not a bool).
    bool IsInteger() const;

    // True when As<T>() would succeed on a non-null value.
    template <typename T>
    bool Is() const;

    // Exact-type read. Throws InvalidCastException when the boxed type differs and
    // NullReferenceException when a value type is read from null. Reading a string or an
    // object handle from null gives "" or a null pointer, as a reference cast of null does.
    template <typename T>
    T As() const;

    template <typename T>
    bool TryAs(T& out) const {
        if (!Is<T>()) return false;
        out = As<T>();
        return true;
    }

    // Converts as the runtime's Convert.ChangeType does: numbers between numeric types (to
    // integers with round-half-to-even, OverflowException out of range), numbers and bools to and from text (invariant culture; FormatException on bad text),
    // numbers to bool (non-zero), anything to text by ToString(); an object handle only to its own type.
    template <typename T>
    T ConvertTo() const;

    // The invariant text form: "1.5", "1E+20", "True"/"False", dates as "MM/dd/yyyy HH:mm:ss",
    // "" for null, the class name for an object.
    std::string ToString() const;

    // Same type and equal content; objects by identity.
    friend bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }

private:
    using Data = std::variant<std::monostate, std::int32_t, std::int64_t, float, double, bool, std::string,
                              DateTime, ObjectHandle, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                              std::uint32_t, std::uint64_t, EnumBox>;

    template <typename I>
    struct Exact {
        using type = std::conditional_t<
            std::is_signed_v<I>,
            std::conditional_t<sizeof(I) == 1, std::int8_t,
                               std::conditional_t<sizeof(I) == 2, std::int16_t,
                                                  std::conditional_t<sizeof(I) == 4, std::int32_t, std::int64_t>>>,
            std::conditional_t<sizeof(I) == 1, std::uint8_t,
                               std::conditional_t<sizeof(I) == 2, std::uint16_t,
                                                  std::conditional_t<sizeof(I) == 4, std::uint32_t, std::uint64_t>>>>;
    };
    Data data_;

    [[noreturn]] void ThrowCast(const std::type_info& target) const;
    [[noreturn]] void ThrowNull(const std::type_info& target) const;

    // Conversions behind ConvertTo, per target kind.
    std::int64_t ToInt64Checked(std::int64_t min, std::int64_t max, const std::type_info& target) const;
    std::uint64_t ToUInt64Checked() const;
    double ToDoubleConverted() const;
    bool ToBoolConverted() const;
    DateTime ToDateTimeConverted() const;

    template <typename T>
    struct IsSharedPtr : std::false_type {};
    template <typename T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { using Element = T; };
};

// Text form of a double and a float as the managed runtime prints them (shortest round trip;
// scientific notation from 1E+15 for double and 1E+07 for float, and below 1E-04).
std::string FormatDouble(double value);
std::string FormatFloat(float value);
// Text name of a type for messages ("Int32", demangled class names otherwise).
std::string DemangledName(const std::type_info& type);
std::string DemangledName(std::type_index type);

template <typename T>
bool Value::Is() const {
    if constexpr (std::is_enum_v<T>) {
        auto* e = std::get_if<EnumBox>(&data_);
        return e && e->type == typeid(T);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        return std::holds_alternative<typename Exact<T>::type>(data_);
    else if constexpr (std::is_same_v<T, float>) return std::holds_alternative<float>(data_);
    else if constexpr (std::is_same_v<T, double>) return std::holds_alternative<double>(data_);
    else if constexpr (std::is_same_v<T, bool>) return std::holds_alternative<bool>(data_);
    else if constexpr (std::is_same_v<T, std::string>) return std::holds_alternative<std::string>(data_);
    else if constexpr (std::is_same_v<T, DateTime>) return std::holds_alternative<DateTime>(data_);
    else if constexpr (std::is_same_v<T, Value>) return true;
    else if constexpr (IsSharedPtr<T>::value) {
        auto* h = std::get_if<ObjectHandle>(&data_);
        return h && h->type == typeid(std::remove_const_t<typename IsSharedPtr<T>::Element>);
    } else {
        static_assert(sizeof(T) == 0, "Value holds integers, enums, float, double, bool, string, DateTime or std::shared_ptr<T>");
    }
}

template <typename T>
T Value::As() const {
    if constexpr (std::is_same_v<T, Value>) {
        return *this;
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename IsSharedPtr<T>::Element;
        if (IsNull()) return nullptr;
        if (!Is<T>()) ThrowCast(typeid(E));
        return std::static_pointer_cast<E>(std::get<ObjectHandle>(data_).pointer);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (IsNull()) return std::string();
        if (!Is<T>()) ThrowCast(typeid(std::string));
        return std::get<std::string>(data_);
    } else if constexpr (std::is_enum_v<T>) {
        if (IsNull()) ThrowNull(typeid(T));
        if (!Is<T>()) ThrowCast(typeid(T));
        return static_cast<T>(std::get<EnumBox>(data_).number);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (IsNull()) ThrowNull(typeid(T));
        if (!Is<T>()) ThrowCast(typeid(T));
        return static_cast<T>(std::get<typename Exact<T>::type>(data_));
    } else {
        if (IsNull()) ThrowNull(typeid(T));
        if (!Is<T>()) ThrowCast(typeid(T));
        return std::get<T>(data_);
    }
}

template <typename T>
T Value::ConvertTo() const {
    if constexpr (std::is_same_v<T, Value>) {
        return *this;
    } else if constexpr (std::is_same_v<T, bool>) {
        return ToBoolConverted();
    } else if constexpr (std::is_enum_v<T>) {
        if (Is<T>()) return As<T>();
        using U = std::underlying_type_t<T>;
        return static_cast<T>(ConvertTo<U>());
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 8) {
        return static_cast<T>(ToUInt64Checked());
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(ToInt64Checked(static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                                             static_cast<std::int64_t>(std::numeric_limits<T>::max()),
                                             typeid(T)));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(ToDoubleConverted());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return IsNull() ? std::string() : ToString();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return ToDateTimeConverted();
    } else {
        return As<T>();
    }
}

}  // namespace Platform
