/*
 * Gives access to the player's id, install time and new-install flag, and lets a caller replace
 * the id.
 */
#pragma once

#include <string>

#include "platform/core/DateTime.h"

namespace Zelt::Framework::Services::User {

class IUserService {
public:
    virtual ~IUserService() = default;
    virtual bool IsNewInstall() = 0;
    virtual std::string GetUserId() = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual Platform::DateTime GetInstallTime() = 0;
};

}  // namespace Zelt::Framework::Services::User
