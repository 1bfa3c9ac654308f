#include "framework/logging/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace Zelt::Framework::Utils {

namespace {

bool Opens(char c) { return c == '(' || c == '<' || c == '['; }
bool Closes(char c) { return c == ')' || c == '>' || c == ']'; }

// Drops template arguments ("Foo<int>" -> "Foo").
std::string WithoutTemplateArguments(std::string_view name) {
    auto lt = name.find('<');
    return std::string(lt == std::string_view::npos ? name : name.substr(0, lt));
}

// Splits a qualified name at the "::" that are outside brackets.
std::vector<std::string_view> Components(std::string_view name) {
    std::vector<std::string_view> out;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (Opens(c)) {
            ++depth;
        } else if (Closes(c)) {
            if (depth > 0) --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back(name.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    out.push_back(name.substr(start));
    return out;
}

bool IsLambda(std::string_view part) {
    return part.starts_with("<lambda") || part.starts_with("{lambda") || part.starts_with("__lambda");
}
bool IsAnonymous(std::string_view part) {
    return part == "{anonymous}" || part == "(anonymous namespace)";
}

}  // namespace

std::string TypeNames::Demangle(const char* mangled) {
    if (!mangled) return {};
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

std::string TypeNames::SimpleName(const std::type_info& type) { return SimpleName(Demangle(type.name())); }

std::string TypeNames::SimpleName(std::string_view qualifiedName) {
    auto parts = Components(qualifiedName);
    return WithoutTemplateArguments(parts.back());
}

std::string TypeNames::ClassOfFunction(std::string_view functionName) {
    // GCC appends the template arguments: "void A::B<T>::f() [with T = int]".
    if (auto with = functionName.find(" [with "); with != std::string_view::npos)
        functionName = functionName.substr(0, with);

    // Qualified parts of the function's own name. A blank outside brackets ends the return type
    // (the parts so far belong to it) or, after the parameter list, starts the qualifiers.
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    bool done = false;
    for (std::size_t i = 0; i < functionName.size() && !done; ++i) {
        char c = functionName[i];
        if (Opens(c)) {
            ++depth;
        } else if (Closes(c)) {
            if (depth > 0) --depth;
        } else if (depth == 0 && c == ':' && i + 1 < functionName.size() && functionName[i + 1] == ':') {
            parts.push_back(functionName.substr(start, i - start));
            start = i + 2;
            ++i;
        } else if (depth == 0 && c == ' ') {
            std::string_view current = functionName.substr(start, i - start);
            if (current.ends_with(')')) {
                parts.push_back(current);
                start = functionName.size();
                done = true;
            } else if (current == "operator" || current.ends_with("::operator")) {
                // "operator new", "operator bool": the blank is part of the name.
            } else {
                parts.clear();
                start = i + 1;
            }
        }
    }
    if (start < functionName.size()) parts.push_back(functionName.substr(start));

    // From the end: lambdas and the functions that hold them, then the class.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        std::string_view part = *it;
        if (part.empty() || IsLambda(part) || part.ends_with(')') || IsAnonymous(part)) continue;
        return WithoutTemplateArguments(part);
    }
    return {};
}

}  // namespace Zelt::Framework::Utils
