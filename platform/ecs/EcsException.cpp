/*
 * Hands the base exception message and hint on two lines, keeping each separately.
 */
#include "platform/ecs/EcsException.h"

#include <utility>

namespace Platform::Ecs {

EcsException::EcsException(std::string message, std::string hint)
    : Platform::Exception(message + "\n" + hint), message_(std::move(message)), hint_(std::move(hint)) {}

}  // namespace Platform::Ecs
