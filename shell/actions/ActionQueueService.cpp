#include "shell/actions/ActionQueueService.h"

#include <vector>

#include "shell/services/GameServices.h"

ActionQueue& ActionQueueService::Item(const std::string& name) {
    if (auto* found = queues.Find(name)) return **found;
    auto& slot = queues.GetOrAdd(name);
    slot = std::make_unique<ActionQueue>();
    return *slot;
}

void ActionQueueService::Update() {
    // An action may create a queue while it runs; the new queue waits for the next tick.
    std::vector<ActionQueue*> snapshot;
    snapshot.reserve(queues.Count());
    for (auto& [name, queue] : queues) snapshot.push_back(queue.get());
    for (auto* queue : snapshot) queue->Update();
}

ActionQueueService* GameServices::ActionQueue() { return GetService<ActionQueueService>(); }
