/*
 * Prepares task configuration after it is read, turning script texts into function objects stored
 * beside them, so that later runs need no parsing. Empty texts are skipped and leave their parsed
 * field as it was.
 */
#include "meta/tasks/TaskParseSteps.h"

#include <memory>

#include "framework/script/ZeltScript.h"
#include "platform/cron/CronExpression.h"

using Zelt::Framework::Utils::ZeltScript::FunctionList;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

void TaskParseSteps::ParseTask(TaskConfigComponent& config) {
    if (!config.script.empty()) config.taskFunction = ZeltScript::ParseFunction(config.script);
    if (!config.rewardScript.empty())
        config.rewardFunctions = std::make_shared<FunctionList>(ZeltScript::ParseClosedFunctions(config.rewardScript));
}

void TaskParseSteps::ParseTaskSet(TasksConfigComponent& config) {
    // The parsed schedule is discarded; the call is there for its exception. It comes before the
    // rewards check, so sets without chests are checked too.
    if (!config.expireCron.empty()) Platform::Cron::CronExpression::Parse(config.expireCron);
    if (!config.rewards) return;
    for (auto& chest : *config.rewards) {
        if (!chest.rewardScript.empty())
            chest.rewards = std::make_shared<FunctionList>(ZeltScript::ParseClosedFunctions(chest.rewardScript));
    }
}
