#include "meta/tasks/TaskExtensions.h"

#include <regex>
#include <string>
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

const std::regex& KeyPattern() {
    static const std::regex pattern(R"(\{([^\{]*)\})");
    return pattern;
}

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
    std::string description = task.description;

    std::vector<std::pair<std::string, std::string>> matches;  // (whole match, key)
    for (auto it = std::sregex_iterator(description.begin(), description.end(), KeyPattern());
         it != std::sregex_iterator(); ++it) {
        matches.emplace_back((*it)[0].str(), (*it)[1].str());
    }
    if (matches.empty() || !task.taskFunction) return description;

    FunctionData data;
    data.source = taskEntity->configId()->id;
    data.isSandbox = true;
    if (taskEntity->hasChainedTask())
        data.args.Set("chain_index",
                      Platform::Value(static_cast<std::int32_t>(taskEntity->chainedTask()->currentIndex)));
    task.taskFunction->Execute(data);

    for (const auto& [whole, key] : matches) {
        const Platform::Value* value = data.returnData.Find(key);
        if (!value) continue;
        const std::string text =
            value->Is<double>() ? NumberExtensions::FormatString(value->As<double>(), false) : value->ToString();
        ReplaceAll(description, whole, text);
    }
    return description;
}
