/*
 * Turns changes of player level, currencies, game state and login day into progress of the
 * matching tasks. Most trackers are reactive: they get the entities gathered since the last pass
 * and add a step through Advance, which caps it at the goal. The reach-level and login trackers
 * instead poll two collectors, because a newly appeared or flagged task must be checked even when
 * no outside event came. Those two create their collectors in Initialize, so Execute does nothing
 * before it. Reach-level writes an absolute value where the others add to the current one.
 */
#include "meta/tasks/TaskTrackerSystems.h"

#include <algorithm>
#include <cmath>

#include "framework/logging/Dbg.h"
#include "platform/core/Value.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameMatcher.h"
#include "world/meta/MetaMatcher.h"
#include "world/quest/QuestMatcher.h"

using Platform::Ecs::Matcher;

namespace {

// Requiring Task beside the kind is what lets the trackers read task() on each member without a
// check. The systems keep the returned group, so tasks created later are found without another
// lookup.
Platform::Ecs::Group& TasksWith(Contexts& contexts, const Matcher& kind) {
    return contexts.quest->GetGroup(Matcher::AllOf({kind, QuestMatcher::Task()}));
}

// A progress that turned NaN would stay NaN for good ("NaN / 100"): such a step is ignored.
void Advance(QuestEntity* task, double by) {
    const auto* t = task->task();
    // With current 8, goal 10 and a step of 5 the result is 10. The argument order matters:
    // std::min returns its first argument when a comparison with NaN fails, so a NaN sum reaches
    // the check below; swapped, it would yield the goal and finish the task.
    const double next = std::min(t->current + by, t->goal);
    if (!std::isfinite(next)) {
        Zelt::Framework::Utils::Dbg::LogError("Task " + task->ToString() + " ignores a step of " +
                                              Platform::FormatDouble(by) + ": its progress would not be a finite number");
        return;
    }
    task->ReplaceTask(next, t->goal);
}

// Every task of the group whose currency id is `currencyId`, moved by `amount`.
template <typename GetId>
void AdvanceCurrencyTasks(Platform::Ecs::Group& tasks, const std::string& currencyId, double amount, GetId id) {
    for (QuestEntity* task : tasks.GetEntities<QuestEntity>()) {
        // The id comes through a callable because earn and spend tasks keep it in different
        // components. Two tasks of the same currency both receive the full amount.
        if (id(*task) == currencyId) Advance(task, amount);
    }
}

// A collector that gathers Game entities entering a level game state.
std::unique_ptr<Platform::Ecs::Collector> LevelStateEntered(Contexts& contexts) {
    // Each call makes a collector of its own, so the open-game and login trackers can both react
    // to the same entry without one using it up for the other.
    return contexts.game->CreateCollector(
        Matcher::AllOf({GameMatcher::OnEnteredGameState(), GameMatcher::LevelGameState()}));
}

}  // namespace

LevelUpTaskTrackerSystem::LevelUpTaskTrackerSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::PlayerLevel().Added()),
      tasks_(TasksWith(contexts, QuestMatcher::LevelUpTask())) {}

void LevelUpTaskTrackerSystem::Execute(std::vector<MetaEntity*>& entities) {
    // PlayerLevel is unique: one step per pass, however many levels were gained.
    const double steps = static_cast<double>(entities.size());
    for (QuestEntity* task : tasks_.GetEntities<QuestEntity>()) Advance(task, steps);
}

void TwoCollectorTaskTrackerSystem::TearDown() {
    // The collectors are null when Initialize never ran.
    if (triggerCollector_) triggerCollector_->Deactivate();
    if (taskCollector_) taskCollector_->Deactivate();
}

bool TwoCollectorTaskTrackerSystem::TakeGathered() {
    // One check covers both pointers, since Initialize sets the two together. Either collector
    // alone is enough to run a pass.
    if (!triggerCollector_ || (triggerCollector_->count() == 0 && taskCollector_->count() == 0)) return false;
    // Both are emptied at once, so a level change and a new task in the same pass lead to one
    // update, not two.
    triggerCollector_->ClearCollectedEntities();
    taskCollector_->ClearCollectedEntities();
    return true;
}

ReachLevelTaskTrackerSystem::ReachLevelTaskTrackerSystem(Contexts& contexts) : TwoCollectorTaskTrackerSystem(contexts) {}

void ReachLevelTaskTrackerSystem::Initialize() {
    tasks_ = &TasksWith(contexts_, QuestMatcher::ReachLevelTask());
    triggerCollector_ = contexts_.meta->CreateCollector(MetaMatcher::PlayerLevel());
    // Without this second trigger a task created between two level changes would not show the
    // level already reached until the next change.
    taskCollector_ = contexts_.quest->CreateCollector(QuestMatcher::ReachLevelTask());
}

void ReachLevelTaskTrackerSystem::Execute() {
    if (!TakeGathered()) return;
    // The gathered triggers are already cleared here, so after this throw the next pass waits for
    // a new one.
    if (!contexts_.meta->hasPlayerLevel()) throw Platform::NullReferenceException("PlayerLevel is missing");
    // The level is written, not added: at level 7 a task with goal 10 shows 7 and one with goal 5
    // shows 5. Running it again changes nothing.
    const double level = contexts_.meta->playerLevel()->currentLevel;
    for (QuestEntity* task : tasks_->GetEntities<QuestEntity>())
        task->ReplaceTask(std::min(level, task->task()->goal), task->task()->goal);
}

EarnCurrencyTaskTrackerSystem::EarnCurrencyTaskTrackerSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::CurrencyAdded().Added()),
      tasks_(TasksWith(contexts, QuestMatcher::EarnCurrencyTask())) {}

void EarnCurrencyTaskTrackerSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* currency : entities) {
        // Tasks are matched by the currency's id, so an entity without one cannot move any.
        if (!currency->hasUniqueId()) continue;
        AdvanceCurrencyTasks(tasks_, currency->uniqueId()->id, currency->currencyAdded()->amount,
                             [](QuestEntity& t) -> const std::string& { return t.earnCurrencyTask()->currencyId; });
    }
}

SpendCurrencyTaskTrackerSystem::SpendCurrencyTaskTrackerSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::CurrencyRemoved().Added()),
      tasks_(TasksWith(contexts, QuestMatcher::SpendCurrencyTask())) {}

void SpendCurrencyTaskTrackerSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* currency : entities) {
        if (!currency->hasUniqueId()) continue;
        // The removed amount is passed on unchanged as a forward step: spending 30 moves a task
        // from 50 to 80 if its goal allows.
        AdvanceCurrencyTasks(tasks_, currency->uniqueId()->id, currency->currencyRemoved()->amount,
                             [](QuestEntity& t) -> const std::string& { return t.spendCurrencyTask()->currencyId; });
    }
}

OpenGameTaskTrackerSystem::OpenGameTaskTrackerSystem(Contexts& contexts)
    : ReactiveSystem(LevelStateEntered(contexts)), tasks_(TasksWith(contexts, QuestMatcher::OpenGameTask())) {}

void OpenGameTaskTrackerSystem::Execute(std::vector<GameEntity*>&) {
    // The gathered entities are not counted, so several entries in one pass still give one step.
    for (QuestEntity* task : tasks_.GetEntities<QuestEntity>()) Advance(task, 1);
}

LoginTaskTrackerSystem::LoginTaskTrackerSystem(Contexts& contexts) : TwoCollectorTaskTrackerSystem(contexts) {}

void LoginTaskTrackerSystem::Initialize() {
    tasks_ = &TasksWith(contexts_, QuestMatcher::LoginTask());
    triggerCollector_ = LevelStateEntered(contexts_);
    taskCollector_ = contexts_.quest->CreateCollector(QuestMatcher::UpdateLoginTaskTracker());
}

void LoginTaskTrackerSystem::Execute() {
    if (!TakeGathered()) return;
    // Read once, so that all tasks of the pass are judged by the same day even around midnight.
    const Platform::DateTime now = Platform::DateTime::UtcNow();
    for (QuestEntity* task : tasks_->GetEntities<QuestEntity>()) {
        auto* login = task->loginTask();
        // Dates are compared, not elapsed hours: a login at 23:50 and a check at 00:10 count as a
        // new day. An absence of five days still adds 1, and a clock set back adds nothing.
        if ((now.Date() - login->lastLoginDate.Date()).TotalDays() >= 1) {
            Advance(task, 1);
            login->lastLoginDate = now;  // in place: the date is not an event
        }
        // Cleared whether or not a day was counted, so the flag can be raised again for a later
        // check.
        task->isUpdateLoginTaskTracker(false);
    }
}

// A tracker has to be added here to run with the feature. The feature must be initialized before
// its first Execute, or the reach-level and login trackers find no collectors and skip their work.
TaskTrackerSystems::TaskTrackerSystems(Contexts& contexts) : Feature("TaskTrackerSystems") {
    Add(std::make_unique<LevelUpTaskTrackerSystem>(contexts));
    Add(std::make_unique<ReachLevelTaskTrackerSystem>(contexts));
    Add(std::make_unique<EarnCurrencyTaskTrackerSystem>(contexts));
    Add(std::make_unique<SpendCurrencyTaskTrackerSystem>(contexts));
    Add(std::make_unique<OpenGameTaskTrackerSystem>(contexts));
    Add(std::make_unique<LoginTaskTrackerSystem>(contexts));
}
