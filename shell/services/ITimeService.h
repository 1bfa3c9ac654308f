#pragma once

#include "platform/core/DateTime.h"

class ITimeService {
public:
    virtual ~ITimeService() = default;
    // UTC.
    virtual Platform::DateTime Now() = 0;
    // The engine's frame delta in scaled seconds.
    virtual float DeltaTime() = 0;
};
