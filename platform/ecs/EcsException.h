// Errors of the entity runtime. Each carries a message and a hint; the full text (what()) is the
// message, a line break and the hint, which is what callers and logs show.
#pragma once

#include <string>

#include "platform/core/Exceptions.h"

namespace Platform::Ecs {

class EcsException : public Platform::Exception {
public:
    EcsException(std::string message, std::string hint);
    const std::string& Message() const noexcept { return message_; }
    const std::string& Hint() const noexcept { return hint_; }
    const char* TypeName() const noexcept override { return "EcsException"; }

private:
    std::string message_;
    std::string hint_;
};

#define TESSERA_ECS_EXCEPTION(Name)                                              \
    class Name : public EcsException {                                          \
    public:                                                                     \
        using EcsException::EcsException;                                       \
        const char* TypeName() const noexcept override { return #Name; }        \
    };

// Add on a taken index, read or remove on an empty one.
TESSERA_ECS_EXCEPTION(EntityAlreadyHasComponentException)
TESSERA_ECS_EXCEPTION(EntityDoesNotHaveComponentException)
// A change to an entity that was destroyed (or destroying it twice).
TESSERA_ECS_EXCEPTION(EntityIsNotEnabledException)
// Owner-tracking retain counts.
TESSERA_ECS_EXCEPTION(EntityIsAlreadyRetainedByOwnerException)
TESSERA_ECS_EXCEPTION(EntityIsNotRetainedByOwnerException)
// A context asked about an entity that is not its own.
TESSERA_ECS_EXCEPTION(ContextDoesNotContainEntityException)
// A component index outside 0 .. totalComponents-1.
TESSERA_ECS_EXCEPTION(ComponentIndexOutOfRangeException)
// More than one entity where a group's single entity was asked for.
TESSERA_ECS_EXCEPTION(GroupSingleEntityException)
// A matcher built from matchers that do not name exactly one component each.
TESSERA_ECS_EXCEPTION(MatcherException)
// A collector over groups and events that do not pair up, or over several contexts.
TESSERA_ECS_EXCEPTION(CollectorException)
// A primary index refusing a second entity for a key.
TESSERA_ECS_EXCEPTION(EntityIndexException)
// Registering a second index under a taken name; asking for a name that is not registered.
TESSERA_ECS_EXCEPTION(ContextEntityIndexDoesAlreadyExistException)
TESSERA_ECS_EXCEPTION(ContextEntityIndexDoesNotExistException)
// Context information that does not fit the context (wrong component count, duplicate names).
TESSERA_ECS_EXCEPTION(ContextInfoException)

#undef TESSERA_ECS_EXCEPTION

}  // namespace Platform::Ecs
