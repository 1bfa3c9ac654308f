#include "shell/tutorial/TutorialFlows.h"

#include "platform/core/Exceptions.h"
#include "platform/json/Json.h"
#include "shell/tutorial/TutorialEvents.h"

namespace {

using Json = Platform::Json::Json;

struct Reader {
    const std::string& file;

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw Platform::FormatException("Tutorial flows \"" + file + "\" " + path + ": " + what);
    }
    const Json& Object(const Json& json, const std::string& path) const {
        if (!json.is_object()) Fail(path, std::string("expected an object, got ") + json.type_name());
        return json;
    }
    std::string Text(const Json& object, const char* name, const std::string& path, bool required) const {
        auto it = object.find(name);
        if (it == object.end() || it->is_null()) {
            if (required) Fail(path + "." + name, "missing");
            return {};
        }
        if (!it->is_string()) Fail(path + "." + name, std::string("expected a text, got ") + it->type_name());
        return it->get<std::string>();
    }
    bool Bool(const Json& object, const char* name, const std::string& path, bool fallback) const {
        auto it = object.find(name);
        if (it == object.end() || it->is_null()) return fallback;
        if (!it->is_boolean()) Fail(path + "." + name, std::string("expected true or false, got ") + it->type_name());
        return it->get<bool>();
    }
    std::int32_t Int(const Json& object, const char* name, const std::string& path) const {
        auto it = object.find(name);
        if (it == object.end() || it->is_null()) return 0;
        if (!it->is_number_integer()) Fail(path + "." + name, std::string("expected a whole number, got ") + it->type_name());
        auto value = it->get<std::int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) Fail(path + "." + name, "out of range");
        return static_cast<std::int32_t>(value);
    }
    const Json* Data(const Json& node, const std::string& path) const {
        auto it = node.find("data");
        if (it == node.end() || it->is_null()) return nullptr;
        return &Object(*it, path + ".data");
    }

    std::shared_ptr<TutorialEventData> EventData(const std::string& id, const Json& node, const std::string& path) const {
        const Json* data = Data(node, path);
        if (id == TutorialEvents::PopupOpened.id) {
            auto result = std::make_shared<PopupOpenedTutorialEventData>();
            if (data) result->popupId = Text(*data, "popupId", path + ".data", false);
            return result;
        }
        if (id == TutorialEvents::NextButtonClicked.id) {
            auto result = std::make_shared<NextButtonClickedTutorialEventData>();
            if (data) result->id = Text(*data, "id", path + ".data", false);
            return result;
        }
        return std::make_shared<EmptyTutorialEventData>();
    }

    std::shared_ptr<TutorialConditionData> ConditionData(const std::string& id, const Json& node, const std::string& path) const {
        if (id != TutorialConditions::CanAffordCurrency.id) Fail(path + ".id", "no tutorial condition is named \"" + id + "\"");
        auto result = std::make_shared<CanAffordCurrencyTutorialConditionData>();
        if (const Json* data = Data(node, path)) {
            result->currencyId = Text(*data, "currencyId", path + ".data", true);
            result->amount = Int(*data, "amount", path + ".data");
        }
        return result;
    }

    std::shared_ptr<TutorialNode> Node(const Json& json, const std::string& path) const {
        if (json.is_null()) return nullptr;  // an empty slot, skipped when compiling
        Object(json, path);
        const std::string kind = Text(json, "kind", path, true);
        const std::string id = Text(json, "id", path, true);
        if (kind == "event") {
            auto node = std::make_shared<TutorialEventNode>();
            node->id = id;
            node->data = EventData(id, json, path);
            return node;
        }
        if (kind == "condition") {
            auto node = std::make_shared<TutorialConditionNode>();
            node->id = id;
            node->data = ConditionData(id, json, path);
            return node;
        }
        if (kind == "step") {
            auto node = std::make_shared<TutorialStepNode>();
            node->id = id;
            node->template_ = Text(json, "template", path, false);
            node->isCheckpoint = Bool(json, "isCheckpoint", path, false);
            return node;
        }
        Fail(path + ".kind", "expected \"event\", \"condition\" or \"step\", got \"" + kind + "\"");
    }

    std::shared_ptr<TutorialFlow> Flow(const Json& json, const std::string& path) const {
        Object(json, path);
        auto flow = std::make_shared<TutorialFlow>();
        flow->flowId = Text(json, "flowId", path, true);
        if (flow->flowId.empty()) Fail(path + ".flowId", "empty");
        flow->oneTime = Bool(json, "oneTime", path, true);
        if (auto it = json.find("requiredFlows"); it != json.end() && !it->is_null()) {
            if (!it->is_array()) Fail(path + ".requiredFlows", std::string("expected an array, got ") + it->type_name());
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& item = (*it)[i];
                if (!item.is_string()) Fail(path + ".requiredFlows[" + std::to_string(i) + "]", "expected a text");
                flow->requiredFlows.push_back(item.get<std::string>());
            }
        }
        if (auto it = json.find("nodes"); it != json.end() && !it->is_null()) {
            if (!it->is_array()) Fail(path + ".nodes", std::string("expected an array, got ") + it->type_name());
            for (std::size_t i = 0; i < it->size(); ++i) flow->nodes.push_back(Node((*it)[i], path + ".nodes[" + std::to_string(i) + "]"));
        }
        return flow;
    }
};

}  // namespace

TutorialFlows TutorialFlows::Parse(const std::string& text, const std::string& name) {
    Reader reader{name};
    Json json;
    try {
        json = Platform::Json::Parse(text);
    } catch (const std::exception& e) {
        throw Platform::FormatException("Tutorial flows \"" + name + "\" cannot be read: " + e.what());
    }
    reader.Object(json, "");
    TutorialFlows result;
    auto list = json.find("flows");
    if (list == json.end() || !list->is_array()) reader.Fail("flows", "expected an array");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = "flows[" + std::to_string(i) + "]";
        const Json& item = reader.Object((*list)[i], path);
        FlowData data;
        data.enabled = reader.Bool(item, "enabled", path, true);
        auto flow = item.find("flow");
        if (flow == item.end()) reader.Fail(path + ".flow", "missing");
        data.flow = reader.Flow(*flow, path + ".flow");
        result.flows.push_back(std::move(data));
    }
    return result;
}
