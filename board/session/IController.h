// One step of a session, run once per frame in the session's fixed order.
#pragma once

class IController {
public:
    virtual ~IController() = default;
    virtual void Execute() = 0;
    virtual void Destroy() = 0;
};
