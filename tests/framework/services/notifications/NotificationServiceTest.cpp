// Notifications over the recording stand-in of the system's notification service.
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/logging/Dbg.h"
#include "framework/services/notifications/GameNotificationsManager.h"
#include "framework/services/notifications/NotificationService.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/NotificationsCenter.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services;
using Platform::Sdk::NotificationsCenter;
using ::testing::ElementsAre;

namespace {

// Runs the notification service against a shared centre that records its calls, with a map
// standing in for the saved settings. The fixture constructs the service but leaves OnInit to the
// tests, since the behaviour before it is tested too. A send ends up as a scheduled request in the
// centre, and a delivery comes back to the manager, which keeps the last one. The fallback id is a
// pure function of a text and is tested without the fixture.
class MemoryRecord : public ICorePersistenceService {
public:
    bool Has(const std::string& key) override { return values.contains(key); }
    void Remove(const std::string& key) override { values.erase(key); }
    void Save(bool) override {}
    std::string GetOrAddJson(const std::string& key, const std::string& initial) override {
        // try_emplace leaves an existing value alone and returns its position, so the initial text
        // is stored only when the key is new.
        return values.try_emplace(key, initial).first->second;
    }
    void SetJson(const std::string& key, const std::string& json) override { values[key] = json; }
    std::map<std::string, std::string> values;
};

class NotificationServiceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        center().Reset();
        // This flag is static and outlives the test, so TearDown switches it off again after the
        // tests that read log lines.
        Zelt::Framework::Utils::Dbg::isLoggable = true;
        service_ = std::make_unique<NotificationService>(record_);
    }
    void TearDown() override {
        // This also runs after a test that never called OnInit and after one that has already
        // called OnDestroy, so the service has to accept both.
        service_->OnDestroy();
        service_.reset();
        Zelt::Framework::Utils::Dbg::isLoggable = false;
        center().Reset();
        EngineFixture::TearDown();
    }
    static NotificationsCenter& center() { return NotificationsCenter::Instance(); }
    const Platform::DateTime When = Platform::DateTime(2027, 1, 2, 9, 30, 0, Platform::DateTimeKind::Local);

    MemoryRecord record_;
    std::unique_ptr<NotificationService> service_;
};

TEST_F(NotificationServiceTest, InitRegistersTheThreeChannelsOnceWithTheirDefaults) {
    service_->OnInit();
    EXPECT_EQ(service_->GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_TRUE(service_->isNotificationsEnable());
    // The map starts empty, so this entry was written during OnInit, as JSON text.
    EXPECT_EQ(record_.values.at("is_notifications_enabled"), "true");

    const auto& channels = center().Channels();
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0].id, "default");
    EXPECT_EQ(channels[0].name, "Default Game Channel");
    EXPECT_EQ(channels[1].id, "news");
    EXPECT_EQ(channels[1].description, "News feed notifications");
    EXPECT_EQ(channels[2].id, "reminder");
    // The three channels differ in id and texts but share these settings.
    for (const auto& c : channels) {
        EXPECT_EQ(c.importance, 4);
        EXPECT_EQ(c.lockScreenVisibility, 1);
        EXPECT_TRUE(c.canShowBadge && c.enableVibration);
        EXPECT_FALSE(c.enableLights || c.canBypassDnd);
    }
    auto* manager = service_->GetNotificationManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "Notification Manager");
    EXPECT_TRUE(manager->gameObject()->IsPersistent());
    try {
        // OnInit has already initialised the manager, so even an empty channel list must be
        // refused. FAIL is reached only when nothing is thrown.
        manager->Initialize({});
        FAIL();
    } catch (const Platform::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "NotificationsManager already initialized.");
    }
}

TEST_F(NotificationServiceTest, SendPicksTheChannelBadgeAndIconsAndTheSystemAssignsTheId) {
    service_->OnInit();
    struct Case {
        std::string channel;
        std::optional<int> badge;
        std::string expectedChannel;
    };
    // An empty channel falls back to the reminder channel, while a named one is kept. A missing
    // badge must arrive as missing, not as 0.
    const Case cases[] = {{"", std::nullopt, "reminder"}, {"news", 3, "news"}, {"default", std::nullopt, "default"}};
    for (const auto& c : cases) service_->SendNotification("Come back", "Your board waits", When, c.badge, false, c.channel);

    const auto& scheduled = center().Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    // Requests are recorded in sending order, so index i pairs a request with its case.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scheduled[i].request.channelId, cases[i].expectedChannel);
        EXPECT_EQ(scheduled[i].request.badgeNumber, cases[i].badge);
        EXPECT_EQ(scheduled[i].request.title, "Come back");
        EXPECT_EQ(scheduled[i].request.smallIcon, "icon_0");
        EXPECT_EQ(scheduled[i].request.largeIcon, "icon_1");
        EXPECT_EQ(scheduled[i].request.fireTime, When);
    }
    // The caller passes no id, so two sends must not end up sharing one.
    EXPECT_NE(scheduled[0].id, scheduled[1].id);
    EXPECT_TRUE(HasLog("Set Notification title: Come back, body: Your board waits. deliveryTime: 01/02/2027 09:30:00"));
}

TEST_F(NotificationServiceTest, SwitchingOffCancelsPendingAndDropsLaterSendsButCancelAndDismissStillAct) {
    service_->OnInit();
    service_->SendNotification("a", "b", When);
    // Drops the lines of OnInit and the first send, so that the count below covers the switching
    // off alone.
    ClearLog();
    service_->EnableNotifications(false);
    EXPECT_TRUE(center().Scheduled().empty());
    EXPECT_EQ(record_.values.at("is_notifications_enabled"), "false");
    std::vector<std::string> texts;
    for (auto& t : LogTexts())
        if (t.find("[NotificationService]") != std::string::npos) texts.push_back(t);
    // Exactly two lines are expected, with the cancelling logged before the disabling.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_THAT(texts[0], ::testing::HasSubstr("Cancel all notifications!"));
    EXPECT_THAT(texts[1], ::testing::HasSubstr("Disable Notifications"));

    service_->SendNotification("a", "b", When);
    EXPECT_TRUE(center().Scheduled().empty());
    service_->CancelAllNotifications();
    service_->DismissAllNotifications();
    service_->EnableNotifications(true);
    // OnInit gives the three registrations and the first send gives Schedule. The first CancelAll
    // comes from switching off, the second from the explicit call. The send made while off leaves
    // no entry.
    EXPECT_THAT(center().CallNames(), ElementsAre("RegisterChannel", "RegisterChannel", "RegisterChannel", "Schedule",
                                                  "CancelAll", "CancelAll", "DismissAll"))
        << "switching on cancels nothing and schedules nothing";
}

TEST_F(NotificationServiceTest, BeforeInitSendDoesNothingAndCancelFails) {
    // Sending is silently ignored before OnInit, whereas cancelling and dismissing throw.
    service_->SendNotification("a", "b", When);
    EXPECT_TRUE(center().Calls().empty());
    try {
        service_->CancelAllNotifications();
        FAIL();
    } catch (const Platform::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Must call Initialize() first.");
    }
    EXPECT_THROW(service_->DismissAllNotifications(), Platform::InvalidOperationException);
}

TEST_F(NotificationServiceTest, ADeliveredNotificationReachesTheManagerAndDestroyStopsListening) {
    service_->OnInit();
    service_->SendNotification("t", "b", When, std::nullopt, false, "news");
    // The id is copied before the delivery, which may change the scheduled list. If nothing was
    // scheduled, at() throws instead of reading past the end.
    int id = center().Scheduled().at(0).id;
    ASSERT_TRUE(center().Deliver(id));
    auto last = service_->GetNotificationManager()->GetLastNotification();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Id(), id);
    // The channel given to the send comes back as the group of the delivered notification.
    EXPECT_EQ(last->Group(), "news");

    service_->OnDestroy();
    EXPECT_EQ(Platform::GameObject::Find("Notification Manager"), nullptr);
    // An empty handler list shows that the subscription went away together with the manager's
    // object.
    EXPECT_TRUE(center().Delivered.Empty()) << "the platform was disposed with the manager";
    EXPECT_EQ(service_->GetStatus(), ServiceStatus::DESTROYED);
}

TEST(GameNotificationsManagerIdTest, TheFallbackIdIsAStableNonNegativeHashOfTheTimeText) {
    // Reference values of the two interleaved 33-multiplier sums.
    EXPECT_EQ(GameNotificationsManager::HashText(""), 371857150);
    EXPECT_EQ(GameNotificationsManager::HashText("abc"), 1099313834);
    EXPECT_EQ(GameNotificationsManager::FallbackId("261227134500123456"), 1264255206);
    // A literal and a string object with equal text must give the same id, so the id depends on
    // the characters alone.
    EXPECT_EQ(GameNotificationsManager::FallbackId("261227134500123456"),
              GameNotificationsManager::FallbackId(std::string("261227134500123456")));
    for (const char* text : {"000000000000000000", "991231235959999999", "a", "zz"}) {
        std::int32_t h = GameNotificationsManager::HashText(text);
        std::int32_t id = GameNotificationsManager::FallbackId(text);
        EXPECT_GE(id, 0) << text;
        // The id is the hash with its sign removed: a hash of -5 would give 5, and a hash of 5
        // stays 5.
        EXPECT_TRUE(id == h || id == -h) << text;
    }
}

}  // namespace
