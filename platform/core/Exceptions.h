// The error types that the managed runtime of the original object model throws; each carries
// the message the caller gives (the specified text, where one is specified).
#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // The simple type name ("KeyNotFoundException"), as the crash reporter and logs show it.
    virtual const char* TypeName() const noexcept { return "Exception"; }
};

#define TESSERA_EXCEPTION(Name, Base, DefaultMessage)                                   \
    class Name : public Base {                                                          \
    public:                                                                             \
        Name() : Base(DefaultMessage) {}                                                \
        explicit Name(const std::string& message) : Base(message) {}                    \
        const char* TypeName() const noexcept override { return #Name; }                \
    };

TESSERA_EXCEPTION(SystemException, Exception, "System error.")
TESSERA_EXCEPTION(ArgumentException, SystemException, "Value does not fall within the expected range.")
TESSERA_EXCEPTION(ArgumentNullException, ArgumentException, "Value cannot be null.")
TESSERA_EXCEPTION(ArgumentOutOfRangeException, ArgumentException, "Specified argument was out of the range of valid values.")
// Adding a key that is already present.
TESSERA_EXCEPTION(DuplicateKeyException, ArgumentException, "An item with the same key has already been added.")
TESSERA_EXCEPTION(KeyNotFoundException, SystemException, "The given key was not present in the dictionary.")
TESSERA_EXCEPTION(InvalidCastException, SystemException, "Specified cast is not valid.")
TESSERA_EXCEPTION(NullReferenceException, SystemException, "Object reference not set to an instance of an object.")
TESSERA_EXCEPTION(InvalidOperationException, SystemException, "Operation is not valid due to the current state of the object.")
// A collection changed while it was being iterated.
TESSERA_EXCEPTION(CollectionModifiedException, InvalidOperationException, "Collection was modified; enumeration operation may not execute.")
TESSERA_EXCEPTION(IndexOutOfRangeException, SystemException, "Index was outside the bounds of the array.")
TESSERA_EXCEPTION(FormatException, SystemException, "Input string was not in a correct format.")
TESSERA_EXCEPTION(NotSupportedException, SystemException, "Specified method is not supported.")
TESSERA_EXCEPTION(NotImplementedException, SystemException, "The method or operation is not implemented.")
TESSERA_EXCEPTION(IOException, SystemException, "I/O error occurred.")
TESSERA_EXCEPTION(ArithmeticException, SystemException, "Overflow or underflow in the arithmetic operation.")
// A conversion or arithmetic result outside the target type's range.
TESSERA_EXCEPTION(OverflowException, ArithmeticException, "Arithmetic operation resulted in an overflow.")

#undef TESSERA_EXCEPTION

// The simple type name of any exception, for log lines.
inline const char* ExceptionTypeName(const std::exception& e) noexcept {
    if (auto* p = dynamic_cast<const Exception*>(&e)) return p->TypeName();
    return "Exception";
}

}  // namespace Platform
