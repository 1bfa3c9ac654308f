// Simple (unqualified, template-free) names of C++ types and of the class behind a function
// name, for log tags.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Zelt::Framework::Utils {

struct TypeNames {
    // "Zelt::Framework::Services::Mono::MonoService" -> "MonoService"; "Foo<int>" -> "Foo".
    static std::string SimpleName(const std::type_info& type);
    static std::string SimpleName(std::string_view qualifiedName);
    // The readable form of a compiler type name (std::type_info::name).
    static std::string Demangle(const char* mangled);

    // The class whose member a compiler function name (std::source_location::function_name)
    // belongs to: "void Ns::AudioService::Play(int)" -> "AudioService"; lambdas count for the
    // function that holds them. Empty for a function outside any class or namespace.
    // A free function inside a namespace is not told from a static member: the namespace's name
    // is given.
    static std::string ClassOfFunction(std::string_view functionName);
};

}  // namespace Zelt::Framework::Utils
