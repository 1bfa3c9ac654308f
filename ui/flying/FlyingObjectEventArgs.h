// The arguments of the flying-object module's events. Pooled and cleared after each event: a
// handler must not keep them.
#pragma once

#include <memory>

class FlyingObjectData;

struct FlyingObjectEventArgs {
    std::shared_ptr<FlyingObjectData> data;
};
