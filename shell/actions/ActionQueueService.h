// The game service that owns the named action queues, created on first use and kept for the
// service's life; the frame loop's last system ticks them.
#pragma once

#include <memory>
#include <string>

#include "framework/services/AbstractService.h"
#include "platform/core/OrderedMap.h"
#include "shell/actions/ActionQueue.h"

class ActionQueueService : public Zelt::Framework::Services::AbstractService {
public:
    static constexpr const char* DefaultQueueName = "default";

    void OnInit() override { Status = Zelt::Framework::Services::ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = Zelt::Framework::Services::ServiceStatus::DESTROYED; }

    // The queue of that name, created empty and Running on first use.
    ActionQueue& Item(const std::string& name);
    ActionQueue& DefaultQueue() { return Item(DefaultQueueName); }
    // Updates every queue in the order the queues were created.
    void Update();
    std::size_t QueueCount() const { return queues.Count(); }

private:
    Platform::OrderedMap<std::string, std::unique_ptr<ActionQueue>> queues;
};
