// Reflection by name: a class lists its own fields and readable properties in declaration
// order, base class members first. One list serves JSON, script arguments, binders, the
// console and serialisation. Declare it in a public section of the class:
//
//   struct CurrencyComponent {
//       double amount = 0;
//       std::string id;
//       TESSERA_REFLECT(CurrencyComponent, amount, id)
//   };
//   struct Derived : Base { int extra = 0; TESSERA_REFLECT_DERIVED(Derived, Base, extra) };
//   struct WithProperty : Base {
//       int count = 0;
//       int Count() const;         // getter: a readable property
//       void Count(int value);     // optional setter: makes it writable
//       TESSERA_REFLECT_MEMBERS(WithProperty, TESSERA_BASE(Base), TESSERA_FIELD(count), TESSERA_PROPERTY(Count))
//   };
//
// Compile time: Reflection::ForEachMember<T>(f) calls f(descriptor) per member, where a
// descriptor has name, isProperty, canWrite, MemberType, Get(obj) and Set(obj, value).
// Run time: Reflection::TypeOf<T>() gives the members by name with get and set as Value;
// GetPath / SetPath follow dotted names ("Properties.title"). Classes used through a base
// pointer derive from Reflection::Reflectable and add TESSERA_REFLECTED_TYPE().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Value.h"

namespace Platform::Reflection {

template <typename T>
concept Reflected = requires { T::TesseraMembers(); };

template <typename Owner, typename M>
struct FieldDescriptor {
    using MemberType = M;
    static constexpr bool isProperty = false;
    static constexpr bool canWrite = true;
    std::string_view name;
    M Owner::*pointer;

    template <typename O>
    const M& Get(const O& object) const { return static_cast<const Owner&>(object).*pointer; }
    template <typename O>
    M& Ref(O& object) const { return static_cast<Owner&>(object).*pointer; }
    template <typename O, typename V>
    void Set(O& object, V&& value) const { static_cast<Owner&>(object).*pointer = std::forward<V>(value); }
};

template <typename Owner, typename Getter, typename Setter>
struct PropertyDescriptor {
    using MemberType = std::remove_cvref_t<std::invoke_result_t<Getter, const Owner&>>;
    static constexpr bool isProperty = true;
    static constexpr bool canWrite = std::is_invocable_v<Setter, Owner&, const MemberType&>;
    std::string_view name;
    Getter getter;
    Setter setter;

    template <typename O>
    MemberType Get(const O& object) const { return getter(static_cast<const Owner&>(object)); }
    // The getter's own result on a mutable object (a reference when the getter returns one).
    template <typename O>
    decltype(auto) Ref(O& object) const { return getter(static_cast<Owner&>(object)); }
    template <typename O, typename V>
    void Set(O& object, V&& value) const {
        if constexpr (canWrite) setter(static_cast<Owner&>(object), std::forward<V>(value));
        else throw InvalidOperationException("Property " + std::string(name) + " has no setter.");
    }
};

template <typename M, typename Owner>
constexpr FieldDescriptor<Owner, M> MakeField(std::string_view name, M Owner::*pointer) {
    return {name, pointer};
}
template <typename Owner, typename Getter, typename Setter>
constexpr PropertyDescriptor<Owner, Getter, Setter> MakeProperty(std::string_view name, Getter g, Setter s) {
    return {name, g, s};
}

namespace detail {
template <typename T>
struct IsTuple : std::false_type {};
template <typename... A>
struct IsTuple<std::tuple<A...>> : std::true_type {};
template <typename A>
auto AsTuple(A&& a) {
    if constexpr (IsTuple<std::decay_t<A>>::value) return std::forward<A>(a);
    else return std::make_tuple(std::forward<A>(a));
}
}  // namespace detail

// Joins descriptors and base-member tuples into one tuple, in order.
template <typename... A>
auto Flatten(A&&... parts) {
    return std::tuple_cat(detail::AsTuple(std::forward<A>(parts))...);
}

template <Reflected T>
auto Members() { return T::TesseraMembers(); }

template <Reflected T, typename F>
void ForEachMember(F&& f) {
    std::apply([&](const auto&... d) { (f(d), ...); }, T::TesseraMembers());
}

template <Reflected T>
std::string_view TypeName() { return T::TesseraTypeName(); }

template <typename T>
struct IsShared : std::false_type {};
template <typename E>
struct IsShared<std::shared_ptr<E>> : std::true_type {};

// Boxing of member values: numbers (every integer width), enums, bool, text and dates as
// themselves, std::shared_ptr<X> as an X handle, Value as is, any other type as a handle to a copy.
template <typename M>
Value Box(const M& value) {
    if constexpr (std::is_same_v<M, Value>) return value;
    else if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, float> || std::is_same_v<M, double> ||
                       std::is_same_v<M, std::string> || std::is_same_v<M, DateTime> || std::is_enum_v<M> ||
                       std::is_integral_v<M>)
        return Value(value);
    else if constexpr (IsShared<M>::value)
        return Value(value);
    else return Value(std::make_shared<M>(value));
}

// The reverse of Box. Exact reads unless convert is set (then numbers and text convert as
// Value::ConvertTo does). A handle of another type is an InvalidCastException. An enum also
// takes a boxed Int32, the form enum numbers have in JSON and script arguments.
template <typename M>
M Unbox(const Value& value, bool convert = false) {
    if constexpr (std::is_same_v<M, Value>) return value;
    else if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, float> || std::is_same_v<M, double> ||
                       std::is_same_v<M, std::string> || std::is_same_v<M, DateTime>)
        return convert ? value.ConvertTo<M>() : value.As<M>();
    else if constexpr (std::is_enum_v<M>) {
        if (value.Is<M>()) return value.As<M>();
        if (value.Is<std::shared_ptr<M>>()) return *value.As<std::shared_ptr<M>>();
        return static_cast<M>(convert ? value.ConvertTo<std::int32_t>() : value.As<std::int32_t>());
    } else if constexpr (std::is_integral_v<M>) {
        return convert ? value.ConvertTo<M>() : value.As<M>();
    } else if constexpr (IsShared<M>::value)
        return value.As<M>();
    else {
        auto handle = value.As<std::shared_ptr<M>>();
        if (!handle) throw NullReferenceException();
        return *handle;
    }
}

class TypeInfo;

// One member at run time. Object pointers are to the reflected owner type.
struct MemberInfo {
    std::string name;
    bool isProperty = false;
    bool canWrite = false;
    std::type_index type = typeid(void);
    std::function<Value(const void*)> get;
    std::function<void(void*, const Value&, bool convert)> set;  // throws InvalidOperationException when read-only
    // For members that hold a reflected object (by value, pointer, shared_ptr, or a property
    // returning a reference or pointer): the declared type, and the held object with its actual
    // type (a Reflectable's own); a null object when the pointer is null.
    const TypeInfo* (*nestedType)() = nullptr;
    std::function<std::pair<void*, const TypeInfo*>(void*)> nested;

    Value Get(const void* object) const { return get(object); }
    void Set(void* object, const Value& value) const { set(object, value, false); }
    void SetConverted(void* object, const Value& value) const { set(object, value, true); }
};

// Base for classes reached through a base pointer (view models, records held by a base type):
// declare TESSERA_REFLECTED_TYPE() beside TESSERA_REFLECT in each concrete class, so look-ups by
// name see the members of the actual class.
class Reflectable {
public:
    virtual ~Reflectable() = default;
    virtual const TypeInfo& ReflectedType() const = 0;
};

class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type, std::vector<MemberInfo> members);

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    const std::vector<MemberInfo>& Members() const { return members_; }
    // Exact, case-sensitive name.
    const MemberInfo* Find(std::string_view name) const;
    // Exact name first, otherwise ignoring letter case (the JSON reader's matching rule).
    const MemberInfo* FindMember(std::string_view name) const;

private:
    std::string name_;
    std::type_index type_;
    std::vector<MemberInfo> members_;
};

namespace detail {
template <typename X>
struct NestedOf {
    using type = void;
};
template <Reflected X>
struct NestedOf<X> {
    using type = X;
};
template <Reflected X>
struct NestedOf<X*> {
    using type = X;
};
template <Reflected X>
struct NestedOf<std::shared_ptr<X>> {
    using type = X;
};
template <typename R>
void* AddressOf(R&& r) {
    using X = std::remove_cvref_t<R>;
    if constexpr (std::is_pointer_v<X>) return const_cast<void*>(static_cast<const void*>(r));
    else if constexpr (IsShared<X>::value) return const_cast<void*>(static_cast<const void*>(r.get()));
    else return const_cast<void*>(static_cast<const void*>(&r));
}

template <Reflected T>
TypeInfo Build();
}  // namespace detail

// The run-time member table of T, built once (thread-safe).
template <Reflected T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = detail::Build<T>();
    return info;
}

// A member found by a dotted path ("Properties.title"): the object that holds it and the member.
struct MemberRef {
    void* object = nullptr;
    const MemberInfo* member = nullptr;
};

// Walks a dotted path; each step but the last must reach a reflected object. Names match as
// FindMember does. Null object in the result when a step is missing or reaches a null pointer.
MemberRef ResolvePath(const TypeInfo& type, void* object, std::string_view path);

template <Reflected T>
MemberRef ResolvePath(T& object, std::string_view path) { return ResolvePath(TypeOf<T>(), &object, path); }
// From a base reference: the members of the object's actual class.
MemberRef ResolvePath(Reflectable& object, std::string_view path);

// Read or write by dotted path; KeyNotFoundException naming the path when it does not resolve.
template <Reflected T>
Value GetPath(const T& object, std::string_view path) {
    auto ref = ResolvePath(TypeOf<T>(), const_cast<T*>(&object), path);
    if (!ref.member) throw KeyNotFoundException("No member '" + std::string(path) + "' on " + TypeOf<T>().Name() + ".");
    return ref.member->Get(ref.object);
}
template <Reflected T>
void SetPath(T& object, std::string_view path, const Value& value, bool convert = false) {
    auto ref = ResolvePath(TypeOf<T>(), &object, path);
    if (!ref.member) throw KeyNotFoundException("No member '" + std::string(path) + "' on " + TypeOf<T>().Name() + ".");
    ref.member->set(ref.object, value, convert);
}

inline Value GetPath(Reflectable& object, std::string_view path) {
    auto ref = ResolvePath(object, path);
    if (!ref.member) throw KeyNotFoundException("No member '" + std::string(path) + "' on " + object.ReflectedType().Name() + ".");
    return ref.member->Get(ref.object);
}
inline void SetPath(Reflectable& object, std::string_view path, const Value& value, bool convert = false) {
    auto ref = ResolvePath(object, path);
    if (!ref.member) throw KeyNotFoundException("No member '" + std::string(path) + "' on " + object.ReflectedType().Name() + ".");
    ref.member->set(ref.object, value, convert);
}

namespace detail {
template <typename T, typename D>
MemberInfo MakeMemberInfo(const D& d) {
    using M = typename D::MemberType;
    MemberInfo info;
    info.name = std::string(d.name);
    info.isProperty = D::isProperty;
    info.canWrite = D::canWrite;
    info.type = typeid(M);
    info.get = [d](const void* o) { return Box<M>(d.Get(*static_cast<const T*>(o))); };
    info.set = [d](void* o, const Value& v, bool convert) {
        if constexpr (D::canWrite) d.Set(*static_cast<T*>(o), Unbox<M>(v, convert));
        else throw InvalidOperationException("Property " + std::string(d.name) + " has no setter.");
    };
    using RefType = std::remove_cvref_t<decltype(d.Ref(std::declval<T&>()))>;
    using Nested = typename NestedOf<RefType>::type;
    constexpr bool addressable = !D::isProperty || std::is_lvalue_reference_v<decltype(d.Ref(std::declval<T&>()))> ||
                                 std::is_pointer_v<RefType> || !std::is_same_v<RefType, Nested>;
    if constexpr (!std::is_void_v<Nested> && addressable) {
        info.nestedType = []() -> const TypeInfo* { return &TypeOf<Nested>(); };
        info.nested = [d](void* o) -> std::pair<void*, const TypeInfo*> {
            decltype(auto) r = d.Ref(*static_cast<T*>(o));
            auto* held = static_cast<Nested*>(AddressOf(r));
            if constexpr (std::is_base_of_v<Reflectable, Nested>) {
                if (!held) return {nullptr, nullptr};
                const Reflectable& base = *held;
                return {dynamic_cast<void*>(const_cast<Reflectable*>(&base)), &base.ReflectedType()};
            } else {
                return {held, &TypeOf<Nested>()};
            }
        };
    }
    return info;
}

template <Reflected T>
TypeInfo Build() {
    std::vector<MemberInfo> members;
    ForEachMember<T>([&](const auto& d) { members.push_back(MakeMemberInfo<T>(d)); });
    return TypeInfo(std::string(T::TesseraTypeName()), typeid(T), std::move(members));
}
}  // namespace detail

}  // namespace Platform::Reflection

// ---- Declaration macros ----

#define TESSERA_FIELD(member) ::Platform::Reflection::MakeField(#member, &TesseraSelf::member)

#define TESSERA_PROPERTY(member)                                                                        \
    ::Platform::Reflection::MakeProperty<TesseraSelf>(                                                  \
        #member, [](auto& o) -> decltype(auto) { return o.member(); },                                  \
        []<typename TesseraO, typename TesseraV>(TesseraO & o, TesseraV && v) requires requires {       \
            o.member(std::forward<TesseraV>(v));                                                        \
        } { o.member(std::forward<TesseraV>(v)); })

#define TESSERA_BASE(Base) Base::TesseraMembers()

// In a class derived from Platform::Reflection::Reflectable, after its TESSERA_REFLECT line.
#define TESSERA_REFLECTED_TYPE()                                                                  \
    const ::Platform::Reflection::TypeInfo& ReflectedType() const override {                      \
        return ::Platform::Reflection::TypeOf<TesseraSelf>();                                     \
    }

#define TESSERA_REFLECT_MEMBERS(Type, ...)                                                             \
    using TesseraSelf = Type;                                                                           \
    static constexpr std::string_view TesseraTypeName() { return #Type; }                               \
    static auto TesseraMembers() { return ::Platform::Reflection::Flatten(__VA_ARGS__); }

#define TESSERA_REFLECT(Type, ...) \
    TESSERA_REFLECT_MEMBERS(Type __VA_OPT__(, TESSERA_FOR_EACH(TESSERA_FIELD, __VA_ARGS__)))

#define TESSERA_REFLECT_DERIVED(Type, Base, ...) \
    TESSERA_REFLECT_MEMBERS(Type, TESSERA_BASE(Base) __VA_OPT__(, TESSERA_FOR_EACH(TESSERA_FIELD, __VA_ARGS__)))

// Comma-separated macro(x) for every argument (up to 256).
#define TESSERA_PARENS ()
#define TESSERA_EXPAND(...) TESSERA_EXPAND4(TESSERA_EXPAND4(TESSERA_EXPAND4(TESSERA_EXPAND4(__VA_ARGS__))))
#define TESSERA_EXPAND4(...) TESSERA_EXPAND3(TESSERA_EXPAND3(TESSERA_EXPAND3(TESSERA_EXPAND3(__VA_ARGS__))))
#define TESSERA_EXPAND3(...) TESSERA_EXPAND2(TESSERA_EXPAND2(TESSERA_EXPAND2(TESSERA_EXPAND2(__VA_ARGS__))))
#define TESSERA_EXPAND2(...) TESSERA_EXPAND1(TESSERA_EXPAND1(TESSERA_EXPAND1(TESSERA_EXPAND1(__VA_ARGS__))))
#define TESSERA_EXPAND1(...) __VA_ARGS__
#define TESSERA_FOR_EACH(macro, ...) __VA_OPT__(TESSERA_EXPAND(TESSERA_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define TESSERA_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(, TESSERA_FOR_EACH_AGAIN TESSERA_PARENS(macro, __VA_ARGS__))
#define TESSERA_FOR_EACH_AGAIN() TESSERA_FOR_EACH_HELPER
