/*
 * Binds four configuration component types to their parse functions; the template argument selects
 * the component a function serves, so another type that needs parsing takes another line here.
 */
#include "meta/ProgressionParseSteps.h"

#include "meta/daily/DailyRewardExtensions.h"
#include "meta/level/PlayerLevelExtensions.h"
#include "meta/tasks/TaskParseSteps.h"
#include "world/contexts/AfterReadHooks.h"

void ProgressionParseSteps::Register() {
    AfterReadHooks::Register<DailyRewardConfigComponent>(&DailyRewardExtensions::ParseConfig);
    AfterReadHooks::Register<PlayerLevelConfigComponent>(&PlayerLevelExtensions::ParseConfig);
    AfterReadHooks::Register<TaskConfigComponent>(&TaskParseSteps::ParseTask);
    AfterReadHooks::Register<TasksConfigComponent>(&TaskParseSteps::ParseTaskSet);
}
