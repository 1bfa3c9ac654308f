/*
 * Supplies the component descriptors of the test context and the shared flag instance. Each
 * descriptor pairs a component type with functions that turn it into JSON and back, and the
 * descriptors are gathered in one ContextInfo used by every TestContext.
 */
#include "EcsFixture.h"

namespace EcsTest {

FlagComponent TestEntity::flagComponent;

namespace {
void WritePosition(const IComponent& c, Platform::Json::Json& j) { j = {{"x", static_cast<const PositionComponent&>(c).x}}; }
void ReadPosition(const Platform::Json::Json& j, IComponent& c) {
    // A missing key leaves the component as it was, so partial JSON changes only what it names.
    if (j.contains("x")) static_cast<PositionComponent&>(c).x = j.at("x").get<int>();
}
void WriteName(const IComponent& c, Platform::Json::Json& j) { j = {{"value", static_cast<const NameComponent&>(c).value}}; }
void ReadName(const Platform::Json::Json& j, IComponent& c) {
    if (j.contains("value")) static_cast<NameComponent&>(c).value = j.at("value").get<std::string>();
}
// Writes an empty object, not null, for components whose data is not carried over.
void WriteNothing(const IComponent&, Platform::Json::Json& j) { j = Platform::Json::Json::object(); }
void ReadNothing(const Platform::Json::Json&, IComponent&) {}
}  // namespace

const ContextInfo& TestContextInfo() {
    // The order here must match the constants in Index, since a component is found by its
    // position. Being a function static, the object is built once, on first use.
    static const ContextInfo info("Test", {
        ComponentInfo::Of<FlagComponent>("Flag", &WriteNothing, &ReadNothing),
        ComponentInfo::Of<NameComponent>("Name", &WriteName, &ReadName),
        ComponentInfo::Of<PositionComponent>("Position", &WritePosition, &ReadPosition),
        ComponentInfo::Of<TagsComponent>("Tags", &WriteNothing, &ReadNothing),
    });
    return info;
}

}  // namespace EcsTest
