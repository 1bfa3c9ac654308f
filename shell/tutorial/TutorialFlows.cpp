/*
 * Turns the JSON text of authored flows into TutorialFlow objects and checks how they refer to one
 * another. Parse goes down from the root through flows to nodes and payloads, and stops at the
 * first malformed member with a FormatException naming its path. Problems works on the parsed
 * result and collects its findings as texts instead of throwing: doubled ids, requirements that
 * cannot be met, unknown event names and cycles. Parse leaves the flows uncompiled, so each needs
 * Initialize before it can react to events.
 */
#include "shell/tutorial/TutorialFlows.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Exceptions.h"
#include "platform/json/Json.h"
#include "shell/tutorial/TutorialEvents.h"

namespace {

using Json = Platform::Json::Json;

// Each method takes the path of the value it reads and extends it for its members, so an error can
// point at a place such as flows[0].flow.nodes[2].kind. The file name is held by reference and
// must outlive the reader.
struct Reader {
    const std::string& file;

    // Never returns, which the attribute tells the compiler; that is why Node can end in Fail
    // without returning a value.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw Platform::FormatException("Tutorial flows \"" + file + "\" " + path + ": " + what);
    }
    const Json& Object(const Json& json, const std::string& path) const {
        if (!json.is_object()) Fail(path, std::string("expected an object, got ") + json.type_name());
        return json;
    }
    // An optional text that is missing or null reads as empty. A required one must be present but
    // may still be empty, so a caller that needs content checks for it, as Flow does with flowId.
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
        // Read as 64 bits first, so that a value such as 3000000000 is reported as out of range
        // instead of being cut down to 32 bits.
        auto value = it->get<std::int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) Fail(path + "." + name, "out of range");
        return static_cast<std::int32_t>(value);
    }
    // Null means that the node has no payload and the caller's defaults stand. Otherwise the
    // pointer leads into the parsed JSON and must not be kept beyond it.
    const Json* Data(const Json& node, const std::string& path) const {
        auto it = node.find("data");
        if (it == node.end() || it->is_null()) return nullptr;
        return &Object(*it, path + ".data");
    }

    // A missing payload or id leaves an empty pattern, which matches any popup or button. An
    // unknown event name is not an error here: it gets an empty payload, and Problems reports it
    // later.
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
        // Unlike an unknown event, an unknown condition stops the parse, since there is no payload
        // type to build for it.
        if (id != TutorialConditions::CanAffordCurrency.id) Fail(path + ".id", "no tutorial condition is named \"" + id + "\"");
        auto result = std::make_shared<CanAffordCurrencyTutorialConditionData>();
        // Without a payload the currency id stays empty and the amount 0; once a payload is given,
        // it must name the currency, while the amount may still be left out.
        if (const Json* data = Data(node, path)) {
            result->currencyId = Text(*data, "currencyId", path + ".data", true);
            result->amount = Int(*data, "amount", path + ".data");
        }
        return result;
    }

    // A null slot comes back as a null pointer and keeps its place in the list, so the node
    // indices in the flow and in the messages of Problems agree with the file.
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
        // The names are not looked up here, because a flow may require one that stands further
        // down the file; Problems checks them when the whole list is known.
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
    // Syntax errors are rethrown as the same exception type that Reader uses, with the file's name
    // added, so a caller can handle both in one place.
    try {
        json = Platform::Json::Parse(text);
    } catch (const std::exception& e) {
        throw Platform::FormatException("Tutorial flows \"" + name + "\" cannot be read: " + e.what());
    }
    reader.Object(json, "");
    TutorialFlows result;
    auto list = json.find("flows");
    // Unlike the lists inside a flow, this one may not be missing or null; an empty array is
    // accepted and gives no flows.
    if (list == json.end() || !list->is_array()) reader.Fail("flows", "expected an array");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = "flows[" + std::to_string(i) + "]";
        const Json& item = reader.Object((*list)[i], path);
        FlowData data;
        // Only recorded: a disabled flow is still parsed in full, so a mistake in it fails the
        // whole file.
        data.enabled = reader.Bool(item, "enabled", path, true);
        auto flow = item.find("flow");
        if (flow == item.end()) reader.Fail(path + ".flow", "missing");
        data.flow = reader.Flow(*flow, path + ".flow");
        result.flows.push_back(std::move(data));
    }
    return result;
}

std::vector<std::string> TutorialFlows::Problems() const {
    std::vector<std::string> problems;
    auto quoted = [](const std::string& id) { return "\"" + id + "\""; };
    // The first flow with an id stands for it; a later one is reported.
    std::map<std::string, const TutorialFlow*> byId;
    // The map only points at flows that `flows` keeps alive. An emplace on a taken id changes
    // nothing, so for the ids a, b, a the first a stays and flows[2] is reported.
    for (std::size_t i = 0; i < flows.size(); ++i) {
        const TutorialFlow* flow = flows[i].flow.get();
        if (!flow) continue;
        if (!byId.emplace(flow->flowId, flow).second)
            problems.push_back("Tutorial flow " + quoted(flow->flowId) + " (flows[" + std::to_string(i) +
                               "]): another flow has this id already");
    }
    // Messages follow the order of the ids, not of the file, and a flow left out for its doubled
    // id is not examined further.
    for (const auto& [id, flow] : byId) {
        for (const auto& required : flow->requiredFlows) {
            if (required == id)
                problems.push_back("Tutorial flow " + quoted(id) + ": requires itself, so it never starts");
            else if (!byId.count(required))
                problems.push_back("Tutorial flow " + quoted(id) + ": requires " + quoted(required) +
                                   ", which names no flow, so it never starts");
        }
        for (std::size_t n = 0; n < flow->nodes.size(); ++n) {
            // The cast passes over steps, conditions and null slots. The names compared below must
            // be kept in step with those that EventData handles.
            auto* node = dynamic_cast<const TutorialEventNode*>(flow->nodes[n].get());
            if (node && node->id != TutorialEvents::PopupOpened.id && node->id != TutorialEvents::NextButtonClicked.id)
                problems.push_back("Tutorial flow " + quoted(id) + " nodes[" + std::to_string(n) +
                                   "]: no tutorial event is named " + quoted(node->id));
        }
    }
    // Cycles among the required flows (a flow requiring itself is reported above), walked with
    // an explicit stack: a long chain of requirements must not exhaust the call stack.
    enum class Mark { Open, Done };
    // No mark means not yet visited, Open means on the current stack, and Done means that all its
    // requirements have been walked.
    std::map<std::string, Mark> marks;
    std::set<std::string> reported;
    // One flow on the current path and the position of the requirement to look at next. The id
    // points at a key of byId, which stays put because the map is not changed during the walk.
    struct Frame {
        const std::string* id;
        std::size_t next;
    };
    // Each flow is tried as a root, since a walk reaches only what its root requires, directly or
    // through others.
    for (const auto& [root, rootFlow] : byId) {
        if (marks.count(root)) continue;
        std::vector<Frame> stack{{&root, 0}};
        marks[root] = Mark::Open;
        while (!stack.empty()) {
            // This reference is invalid after a push or pop on the stack, so both are followed at
            // once by continue.
            Frame& frame = stack.back();
            const auto& required = byId.at(*frame.id)->requiredFlows;
            if (frame.next == required.size()) {
                marks[*frame.id] = Mark::Done;
                stack.pop_back();
                continue;
            }
            // The position moves on before the walk descends, so that it resumes with the
            // following requirement when the flow above is popped.
            const std::string& next = required[frame.next++];
            auto known = byId.find(next);
            // Both cases were reported earlier, and an unknown name has no flow to descend into.
            if (next == *frame.id || known == byId.end()) continue;
            auto mark = marks.find(next);
            if (mark == marks.end()) {
                marks[next] = Mark::Open;
                stack.push_back({&known->first, 0});
                continue;
            }
            // A Done flow is no longer on the stack, so meeting it again closes no cycle.
            if (mark->second != Mark::Open) continue;
            // An Open flow is on the stack, so the search finds it, and the cycle runs from there
            // to the top. If a requires b, b requires c and c requires b, the stack is a, b, c and
            // next is b: the cycle is b, c, and a, which merely leads to it, is left out.
            auto first = std::find_if(stack.begin(), stack.end(), [&](const Frame& f) { return *f.id == next; });
            std::vector<std::string> cycle;
            for (auto it = first; it != stack.end(); ++it) cycle.push_back(*it->id);
            // A cycle that shares a flow with one already reported is passed over, so no flow
            // appears in two cycle reports.
            if (std::any_of(cycle.begin(), cycle.end(), [&](const std::string& c) { return reported.count(c) > 0; }))
                continue;
            std::string text;
            // For the cycle b, c this gives "b" requires "c" requires, and the message below
            // closes the ring by adding "b" again.
            for (const auto& c : cycle) text += quoted(c) + " requires ";
            problems.push_back("Tutorial flow " + quoted(cycle.front()) + ": " + text + quoted(next) +
                               ", a cycle, so none of them starts");
            reported.insert(cycle.begin(), cycle.end());
        }
    }
    return problems;
}
