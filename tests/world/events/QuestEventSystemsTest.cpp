// Quest change events, delivered only while the feature is built and run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/contexts/Contexts.h"
#include "world/events/QuestEventSystems.h"

namespace {

using Log = std::vector<std::string>;

// One object implements all five interfaces and writes to a single log, so comparing that log
// checks the order of delivery between listener kinds as well as the content. Numbers are cut to
// int to keep the expected strings short.
struct TaskView : ITaskListener, IAnyTaskListener, ITaskCompletedListener, IAnyTaskSetTaskListener,
                  IAnyTaskSetTaskRemovedListener {
    Log log;
    void OnTask(QuestEntity*, double current, double goal) override {
        log.push_back("Task " + std::to_string(int(current)) + "/" + std::to_string(int(goal)));
    }
    void OnAnyTask(QuestEntity*, double current, double) override { log.push_back("AnyTask " + std::to_string(int(current))); }
    void OnTaskCompleted(QuestEntity*) override { log.push_back("TaskCompleted"); }
    void OnAnyTaskSetTask(QuestEntity*, const std::string& setId) override { log.push_back("AnyTaskSetTask " + setId); }
    void OnAnyTaskSetTaskRemoved(QuestEntity* e) override {
        log.push_back("AnyTaskSetTaskRemoved " + std::to_string(e->creationIndex()));
    }
};

TEST(QuestEvents, SameValuesAreReportedAndUndoneChangesAreNot) {
    Contexts contexts;
    QuestContext& quest = *contexts.quest;
    QuestEventSystems systems(contexts);
    TaskView view;
    // The three Any listeners sit on an entity that has no task of its own, so their entries must
    // come from changes on other entities. It is created first and takes creation index 0, which
    // makes the task entity index 1 in "AnyTaskSetTaskRemoved 1".
    QuestEntity* setView = quest.CreateEntity();
    setView->AddAnyTaskListener(&view);
    setView->AddAnyTaskSetTaskRemovedListener(&view);
    setView->AddAnyTaskSetTaskListener(&view);

    QuestEntity* task = quest.CreateEntity();
    task->AddTaskListener(&view);
    task->AddTask(1, 5);
    task->AddTaskSetTask("daily");
    systems.Execute();
    EXPECT_EQ(view.log, (Log{"Task 1/5", "AnyTask 1", "AnyTaskSetTask daily"}));
    view.log.clear();

    // Replacing 1/5 by 1/5 still counts as a change.
    task->ReplaceTask(1, 5);
    task->RemoveTaskSetTask();
    systems.Execute();
    EXPECT_EQ(view.log, (Log{"Task 1/5", "AnyTask 1", "AnyTaskSetTaskRemoved 1"}));
    view.log.clear();

    QuestEntity* other = quest.CreateEntity();
    other->AddTaskListener(&view);
    other->AddTask(0, 1);
    // The task is gone again before Execute, so neither the entity's own listener nor the Any
    // listener on setView hears of it.
    other->RemoveTask();
    systems.Execute();
    EXPECT_TRUE(view.log.empty());
}

TEST(QuestEvents, NothingIsDeliveredWithoutTheFeature) {
    Contexts contexts;
    TaskView view;
    QuestEntity* task = contexts.quest->CreateEntity();
    task->AddTaskCompletedListener(&view);
    task->isTaskCompleted(true);
    EXPECT_TRUE(view.log.empty());
    QuestEventSystems late(contexts);  // changes before it was made are not gathered
    late.Execute();
    EXPECT_TRUE(view.log.empty());
}

}  // namespace
