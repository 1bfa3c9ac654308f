// One local notification as the game fills it in before handing it to the platform.
#pragma once

#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace Zelt::Framework::Services {

// Defines the values a notification carries, so that the manager and the game can work without
// knowing the platform's class. Each value is a pair of overloads, a getter without arguments and
// a setter with one, except Scheduled, which can only be read here.
class IGameNotification {
public:
    virtual ~IGameNotification() = default;

    // Empty before scheduling unless the caller chose an id. Cancelling and dismissing need this
    // number.
    virtual std::optional<int> Id() const = 0;
    virtual void Id(std::optional<int> value) = 0;
    // Returns a reference, which in AndroidGameNotification points at the member itself and so
    // shows later changes.
    virtual const std::string& Title() const = 0;
    virtual void Title(std::string value) = 0;
    virtual const std::string& Body() const = 0;
    virtual void Body(std::string value) = 0;
    virtual const std::string& Subtitle() const = 0;
    virtual void Subtitle(std::string value) = 0;
    virtual const std::string& Data() const = 0;
    virtual void Data(std::string value) = 0;
    // The channel the notification is sent on.
    virtual const std::string& Group() const = 0;
    virtual void Group(std::string value) = 0;
    virtual std::optional<int> BadgeNumber() const = 0;
    virtual void BadgeNumber(std::optional<int> value) = 0;
    virtual bool ShouldAutoCancel() const = 0;
    virtual void ShouldAutoCancel(bool value) = 0;
    // An optional, so that a missing time can be told from a real one.
    virtual std::optional<Platform::DateTime> DeliveryTime() const = 0;
    virtual void DeliveryTime(std::optional<Platform::DateTime> value) = 0;
    virtual bool Scheduled() const = 0;
    virtual const std::string& SmallIcon() const = 0;
    virtual void SmallIcon(std::string value) = 0;
    virtual const std::string& LargeIcon() const = 0;
    virtual void LargeIcon(std::string value) = 0;
};

}  // namespace Zelt::Framework::Services
