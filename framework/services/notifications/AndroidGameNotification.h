// A notification of the phone platform's kind; Scheduled is set by the platform once sent.
#pragma once

#include "framework/services/notifications/IGameNotification.h"

namespace Zelt::Framework::Services {

// Holds one notification's values in plain members and returns them through the getter and setter
// pairs of IGameNotification. AndroidNotificationsPlatform creates these objects both for the game
// to fill in and for deliveries reported by the system. The setters check nothing and do not
// contact the system: values count when ScheduleNotification reads them, so a later change needs
// another scheduling call.
class AndroidGameNotification final : public IGameNotification {
public:
    std::optional<int> Id() const override { return id_; }
    void Id(std::optional<int> value) override { id_ = value; }
    const std::string& Title() const override { return title_; }
    void Title(std::string value) override { title_ = std::move(value); }
    const std::string& Body() const override { return body_; }
    void Body(std::string value) override { body_ = std::move(value); }
    const std::string& Subtitle() const override { return subtitle_; }
    void Subtitle(std::string value) override { subtitle_ = std::move(value); }
    const std::string& Data() const override { return data_; }
    void Data(std::string value) override { data_ = std::move(value); }
    const std::string& Group() const override { return group_; }
    void Group(std::string value) override { group_ = std::move(value); }
    std::optional<int> BadgeNumber() const override { return badge_; }
    void BadgeNumber(std::optional<int> value) override { badge_ = value; }
    bool ShouldAutoCancel() const override { return autoCancel_; }
    void ShouldAutoCancel(bool value) override { autoCancel_ = value; }
    std::optional<Platform::DateTime> DeliveryTime() const override { return deliveryTime_; }
    void DeliveryTime(std::optional<Platform::DateTime> value) override { deliveryTime_ = value; }
    bool Scheduled() const override { return scheduled_; }
    const std::string& SmallIcon() const override { return smallIcon_; }
    void SmallIcon(std::string value) override { smallIcon_ = std::move(value); }
    const std::string& LargeIcon() const override { return largeIcon_; }
    void LargeIcon(std::string value) override { largeIcon_ = std::move(value); }

    // Goes one way, since nothing here clears the flag. It is absent from IGameNotification, so
    // the platform needs the concrete type to call it.
    void MarkScheduled() { scheduled_ = true; }

private:
    // Empty until the caller picks an id or scheduling assigns one.
    std::optional<int> id_;
    std::string title_, body_, subtitle_, data_, group_, smallIcon_, largeIcon_;
    std::optional<int> badge_;
    bool autoCancel_ = false;
    // Empty means no time was chosen, and scheduling then uses the current time.
    std::optional<Platform::DateTime> deliveryTime_;
    bool scheduled_ = false;
};

}  // namespace Zelt::Framework::Services
