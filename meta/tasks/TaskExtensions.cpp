/*
 * Answers two questions about live tasks: whether a set has something to collect, and how a task's
 * description reads with its current goal. The description is built by listing the braced keys,
 * running the task's function in a sandbox and replacing each key the run reported. The sandbox
 * flag matters, because a real run of the function would create another task entity.
 */
#include "meta/tasks/TaskExtensions.h"

#include <string>
#include <string_view>
#include <vector>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "meta/tasks/TaskSetExtensions.h"
#include "shell/config/ConfigManager.h"
#include "shell/constants/NumberExtensions.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

namespace {

// The braced keys of a text, as the pattern "\{([^\{]*)\}" finds them left to right: from a "{"
// the longest run without another "{" that ends in "}". A scan instead of a regular expression,
// whose recursive matcher can exhaust the stack on a long configuration text.
std::vector<std::pair<std::string, std::string>> BracedKeys(const std::string& text) {
    // Example: "{a}b}" gives one match with key "a}b", since the last "}" of the run closes it. In
    // "{x{y}" the first brace has no "}" before the next "{", so only "{y}" matches.
    std::vector<std::pair<std::string, std::string>> matches;  // (whole match, key)
    std::size_t open = text.find('{');
    while (open != std::string::npos) {
        const std::size_t nextOpen = text.find('{', open + 1);
        const std::size_t limit = nextOpen == std::string::npos ? text.size() : nextOpen;
        // Only this run is searched, so the scan stays linear in the text's length.
        const std::size_t inRun = std::string_view(text).substr(open + 1, limit - open - 1).rfind('}');
        // The position found is relative to the character after the brace, so open + 1 turns it
        // back into a position in the text.
        const std::size_t close = inRun == std::string_view::npos ? std::string::npos : open + 1 + inRun;
        if (close != std::string::npos) {
            matches.emplace_back(text.substr(open, close - open + 1), text.substr(open + 1, close - open - 1));
            // Continues behind the match, so matches never overlap.
            open = text.find('{', close + 1);
        } else {
            open = nextOpen;
        }
    }
    return matches;
}

// Builds the result in a second string and resumes the search behind each match in the old text,
// so inserted text is not searched again, even if it contains the pattern. The pattern must not be
// empty, or the search would not advance; the caller passes at least the two braces.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start).append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

}  // namespace

// Looks at the set's tasks first and only then at its chests. A task counts from the moment its
// progress equals the goal, until it is marked completed.
bool TaskExtensions::HasReadyTask(MetaEntity* taskSetEntity) {
    if (!taskSetEntity || !taskSetEntity->hasUniqueId()) return false;
    QuestContext& quest = *Contexts::sharedInstance().quest;
    for (QuestEntity* task : ContextsExtensions::GetEntitiesWithTaskSetTask(quest, taskSetEntity->uniqueId()->id)) {
        if (!task->isTaskCompleted() && task->hasTask() && task->task()->current >= task->task()->goal) return true;
    }
    return TaskSetExtensions::HasUnclaimedTaskSetChest(taskSetEntity);
}

std::string TaskExtensions::GetTaskDescription(QuestEntity* taskEntity) {
    if (!taskEntity || !taskEntity->hasConfigId()) return {};
    ConfigEntity* config = ConfigManager::GetConfig(*taskEntity);
    if (!config || !config->hasTaskConfig()) return {};
    const TaskConfigComponent& task = *config->taskConfig();
    // A copy, because the replacements below must not change the shared configuration.
    std::string description = task.description;

    const auto matches = BracedKeys(description);
    // Without keys there is nothing to fill in, so the function is not run at all.
    if (matches.empty() || !task.taskFunction) return description;

    FunctionData data;
    data.source = taskEntity->configId()->id;
    data.isSandbox = true;
    // Without this argument the chain functions return their base value, so a chained task would
    // show the goal of its first link.
    if (taskEntity->hasChainedTask())
        data.args.Set("chain_index",
                      Platform::Value(static_cast<std::int32_t>(taskEntity->chainedTask()->currentIndex)));
    task.taskFunction->Execute(data);

    for (const auto& [whole, key] : matches) {
        const Platform::Value* value = data.returnData.Find(key);
        // A key the run did not report keeps its braces in the text.
        if (!value) continue;
        const std::string text =
            value->Is<double>() ? NumberExtensions::FormatString(value->As<double>(), false) : value->ToString();
        // Replaces every occurrence at once; if the same key was matched twice, the second round
        // finds nothing more to replace.
        ReplaceAll(description, whole, text);
    }
    return description;
}
