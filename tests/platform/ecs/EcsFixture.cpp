#include "EcsFixture.h"

namespace EcsTest {

FlagComponent TestEntity::flagComponent;

namespace {
void WritePosition(const IComponent& c, nlohmann::ordered_json& j) { j = {{"x", static_cast<const PositionComponent&>(c).x}}; }
void ReadPosition(const nlohmann::ordered_json& j, IComponent& c) {
    if (j.contains("x")) static_cast<PositionComponent&>(c).x = j.at("x").get<int>();
}
void WriteName(const IComponent& c, nlohmann::ordered_json& j) { j = {{"value", static_cast<const NameComponent&>(c).value}}; }
void ReadName(const nlohmann::ordered_json& j, IComponent& c) {
    if (j.contains("value")) static_cast<NameComponent&>(c).value = j.at("value").get<std::string>();
}
void WriteNothing(const IComponent&, nlohmann::ordered_json& j) { j = nlohmann::ordered_json::object(); }
void ReadNothing(const nlohmann::ordered_json&, IComponent&) {}
}  // namespace

const ContextInfo& TestContextInfo() {
    static const ContextInfo info("Test", {
        ComponentInfo::Of<FlagComponent>("Flag", &WriteNothing, &ReadNothing),
        ComponentInfo::Of<NameComponent>("Name", &WriteName, &ReadName),
        ComponentInfo::Of<PositionComponent>("Position", &WritePosition, &ReadPosition),
        ComponentInfo::Of<TagsComponent>("Tags", &WriteNothing, &ReadNothing),
    });
    return info;
}

}  // namespace EcsTest
