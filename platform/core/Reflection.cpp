/*
 * Looks up members by name and walks dotted paths through nested objects. For "Properties.title"
 * the first pass finds Properties and steps into the object it holds; the second finds title and
 * returns it with that object.
 */
#include "platform/core/Reflection.h"

#include "platform/core/Text.h"

namespace Platform::Reflection {

TypeInfo::TypeInfo(std::string name, std::type_index type, std::vector<MemberInfo> members)
    : name_(std::move(name)), type_(type), members_(std::move(members)) {}

const MemberInfo* TypeInfo::Find(std::string_view name) const {
    for (const auto& m : members_)
        if (m.name == name) return &m;
    return nullptr;
}

const MemberInfo* TypeInfo::FindMember(std::string_view name) const {
    // The exact pass runs first, so when names differ only in case the exact spelling wins over
    // declaration order.
    if (auto* exact = Find(name)) return exact;
    for (const auto& m : members_)
        if (EqualsIgnoreCase(m.name, name)) return &m;
    return nullptr;
}

MemberRef ResolvePath(const TypeInfo& type, void* object, std::string_view path) {
    const TypeInfo* current = &type;
    while (object) {
        std::size_t dot = path.find('.');
        std::string_view head = path.substr(0, dot);
        const MemberInfo* member = current->FindMember(head);
        if (!member) return {};
        if (dot == std::string_view::npos) return {object, member};
        if (!member->nested) return {};
        auto [held, heldType] = member->nested(object);
        // A null held object ends the loop, giving an empty result.
        object = held;
        current = heldType;
        path.remove_prefix(dot + 1);
    }
    return {};
}

MemberRef ResolvePath(Reflectable& object, std::string_view path) {
    return ResolvePath(object.ReflectedType(), dynamic_cast<void*>(&object), path);
}

}  // namespace Platform::Reflection
