// The system interfaces. A system class implements any mix of them; the shared virtual base
// lets a system list sort one object into every phase it takes part in.
#pragma once

namespace Platform::Ecs {

class Collector;
class Group;

class ISystem {
public:
    virtual ~ISystem() = default;
};

class IInitializeSystem : public virtual ISystem {
public:
    virtual void Initialize() = 0;
};

class IExecuteSystem : public virtual ISystem {
public:
    virtual void Execute() = 0;
};

class ICleanupSystem : public virtual ISystem {
public:
    virtual void Cleanup() = 0;
    // A group such that Cleanup() does nothing while it is empty, or null. A system list skips
    // the call while the group is empty.
    virtual const Group* CleanupGroup() const { return nullptr; }
};

class ITearDownSystem : public virtual ISystem {
public:
    virtual void TearDown() = 0;
};

// An execute system over a collector.
class IReactiveSystem : public IExecuteSystem {
public:
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Clear() = 0;
    // A collector such that Execute() does nothing while it is empty, or null. A system list
    // skips the call while it can tell the collector is still empty.
    virtual const Collector* IdleWhileEmpty() const { return nullptr; }
};

}  // namespace Platform::Ecs
