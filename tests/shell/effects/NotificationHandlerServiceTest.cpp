// Reminder notifications: cleared on start and resume, scheduled from the configuration on
// pause and quit, and only for entries due more than a minute later.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/hub/MonoService.h"
#include "framework/services/notifications/INotification.h"
#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Engine.h"
#include "shell/effects/NotificationHandlerService.h"
#include "tests/support/EngineFixture.h"
#include "world/contexts/Contexts.h"

namespace {

using namespace Zelt::Framework::Services;
using Platform::DateTime;
using Platform::TimeSpan;

// Drives the notification service through engine pause, resume and quit events and checks the
// calls that reach a recording fake. The fixture fixes the clock, starts a hub and leaves starting
// the service to the test, because entries are put into the configuration first. A call then lands
// in the logs of the fake: trace holds the order of cancel, dismiss and send, and sent holds the
// arguments of the sends. Tests clear these logs between steps, so that an expectation covers one
// event.
struct Sent {
    std::string title;
    std::string body;
    DateTime delivery;
    std::optional<int> badge;
    bool reschedule;
    std::string channel;
    std::string smallIcon;
    std::string largeIcon;
};

// Keeps a log of "cancel", "dismiss" and "send <title>", and what was sent.
class RecordingNotifications : public INotification {
public:
    std::vector<std::string> trace;
    std::vector<Sent> sent;

    void SendNotification(const std::string& title, const std::string& body, DateTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon) override {
        // The title goes into the trace as well, so one comparison can prove both the order of the
        // calls and which entry was sent.
        trace.push_back("send " + title);
        sent.push_back({title, body, deliveryTime, badgeNumber, reschedule, channelId, smallIcon, largeIcon});
    }
    void CancelAllNotifications() override { trace.push_back("cancel"); }
    void DismissAllNotifications() override { trace.push_back("dismiss"); }
    void EnableNotifications(bool) override {}
    bool isNotificationsEnable() override { return true; }
    GameNotificationsManager* GetNotificationManager() override { return nullptr; }
};

class NotificationHandlerServiceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // 9:30 is UTC and the zone is two hours ahead, so DateTime::Now() gives 11:30. The clock
        // stands still until a test advances it, which is why deliveries can be compared tick for
        // tick.
        wall = std::make_shared<Platform::ManualWallClock>(DateTime(2026, 5, 4, 9, 30, 0).Ticks(), TimeSpan::FromHours(2));
        scopedWall = std::make_unique<Platform::ScopedWallClock>(wall);
        hub = std::make_unique<Mono::MonoService>();
        hub->OnInit();
    }
    void TearDown() override {
        // The service goes first because it was given the raw hub pointer. The check is for a test
        // that has already destroyed the service itself.
        if (service) service->OnDestroy();
        service.reset();
        hub->OnDestroy();
        hub.reset();
        scopedWall.reset();
        EngineFixture::TearDown();
    }
    void AddConfig(const std::string& id, std::vector<std::string> titles, const std::string& body, float duration) {
        ConfigEntity* e = contexts.config->CreateEntity();
        e->AddUniqueId(id);
        e->AddNotificationConfig(std::make_shared<std::vector<std::string>>(std::move(titles)), body, duration);
    }
    void Start() {
        service = std::make_unique<NotificationHandlerService>(&notifications, hub.get(), &contexts);
        service->OnInit();
    }
    void Pause(bool paused) {
        // The pause is queued, and the next frame delivers it to the listeners; without that frame
        // the checks would run too early.
        Platform::Engine::QueuePause(paused);
        StepFrames(1);
    }

    std::shared_ptr<Platform::ManualWallClock> wall;
    std::unique_ptr<Platform::ScopedWallClock> scopedWall;
    Contexts contexts;
    RecordingNotifications notifications;
    std::unique_ptr<Mono::MonoService> hub;
    std::unique_ptr<NotificationHandlerService> service;
};

TEST_F(NotificationHandlerServiceTest, StartClearsEverything) {
    AddConfig("qm_notification_day_1", {"Come back"}, "Your board is waiting", 86400);
    Start();
    EXPECT_EQ(service->GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_EQ(notifications.trace, (std::vector<std::string>{"cancel", "dismiss"}));
}

// Only entries due more than 60 s after the pause are scheduled, at local now + duration.
TEST_F(NotificationHandlerServiceTest, PauseSchedulesEntriesLongerThanAMinute) {
    struct Case {
        float duration;
        bool scheduled;
    };
    // The limit is strict: 60 stays out and 60.5 goes in. Three of the six rows pass it.
    const Case cases[] = {{0, false}, {59.5f, false}, {60, false}, {60.5f, true}, {3600, true}, {86400 * 7, true}};
    // The duration makes id and title unique, as in t60.500000, and a single title leaves no
    // choice to the service.
    for (const Case& c : cases) AddConfig("n" + std::to_string(c.duration), {"t" + std::to_string(c.duration)}, "b", c.duration);
    Start();
    notifications.sent.clear();
    Pause(true);

    std::vector<std::string> expectedTitles;
    for (const Case& c : cases)
        if (c.scheduled) expectedTitles.push_back("t" + std::to_string(c.duration));
    std::vector<std::string> titles;
    for (const Sent& s : notifications.sent) titles.push_back(s.title);
    EXPECT_EQ(titles, expectedTitles);

    const DateTime now = DateTime::Now();
    for (const Sent& s : notifications.sent) {
        EXPECT_EQ(s.body, "b");
        EXPECT_FALSE(s.badge);
        EXPECT_FALSE(s.reschedule);
        EXPECT_EQ(s.channel, "");
        EXPECT_EQ(s.smallIcon, "icon_0");
        EXPECT_EQ(s.largeIcon, "icon_1");
    }
    // Stops here if the count is wrong, since the next lines index into the vector.
    ASSERT_EQ(notifications.sent.size(), 3u);
    // Sends keep the order of the entries, so index 0 is the 60.5 s row and index 1 the 3600 s
    // row: 11:30 plus one hour is 12:30 local.
    EXPECT_EQ(notifications.sent[1].delivery.Ticks(), now.AddHours(1).Ticks());
    EXPECT_EQ(notifications.sent[1].delivery.Kind(), Platform::DateTimeKind::Local);
}

TEST_F(NotificationHandlerServiceTest, ResumeCancelsAndTheNextPauseSchedulesFromItsOwnMoment) {
    AddConfig("qm_notification_day_1", {"Come back"}, "Your board is waiting", 3600);
    Start();
    Pause(true);
    const DateTime firstDelivery = notifications.sent.at(0).delivery;
    notifications.trace.clear();

    Pause(false);
    EXPECT_EQ(notifications.trace, (std::vector<std::string>{"cancel", "dismiss"}));

    wall->Advance(TimeSpan::FromMinutes(10));
    notifications.trace.clear();
    Pause(true);
    // Clearing comes before sending, so the reminder of the first pause cannot remain beside the
    // new one.
    EXPECT_EQ(notifications.trace, (std::vector<std::string>{"cancel", "dismiss", "send Come back"}));
    // The first delivery was 12:30 and the second is 12:40, as the hour runs from the second
    // pause.
    EXPECT_EQ(notifications.sent.back().delivery.Subtract(firstDelivery), TimeSpan::FromMinutes(10));
}

TEST_F(NotificationHandlerServiceTest, QuitClearsThenSchedules) {
    AddConfig("qm_notification_day_3", {"Three days"}, "b", 259200);
    Start();
    notifications.trace.clear();
    Platform::Engine::RunQuitSequence();
    EXPECT_EQ(notifications.trace, (std::vector<std::string>{"cancel", "dismiss", "send Three days"}));
}

// An entry without titles is skipped with a warning naming it; the entries after it still go out.
TEST_F(NotificationHandlerServiceTest, EntryWithoutTitlesIsSkippedNotFatal) {
    AddConfig("qm_notification_day_1", {"First"}, "b", 3600);
    AddConfig("qm_notification_broken", {}, "b", 3600);
    AddConfig("qm_notification_day_7", {"Seventh"}, "b", 604800);
    Start();
    notifications.trace.clear();
    // Called directly, without a pause, so the trace holds sends and no cancel or dismiss.
    service->SetNotifications();
    EXPECT_EQ(notifications.trace, (std::vector<std::string>{"send First", "send Seventh"}));
    EXPECT_TRUE(HasLog("qm_notification_broken", Platform::LogType::Warning));
    EXPECT_EQ(CountLogs(Platform::LogType::Exception), 0);
}

TEST_F(NotificationHandlerServiceTest, TitleIsPickedFromTheEntrysList) {
    const std::vector<std::string> titles = {"A", "B", "C"};
    AddConfig("qm_notification_day_1", titles, "b", 3600);
    Start();
    // Twenty calls give the choice of title room to vary; the check asks for membership in the
    // list and not for a certain title.
    for (int i = 0; i < 20; ++i) service->SetNotifications();
    for (const Sent& s : notifications.sent) EXPECT_NE(std::find(titles.begin(), titles.end(), s.title), titles.end());
}

TEST_F(NotificationHandlerServiceTest, DestroyedServiceNoLongerListens) {
    AddConfig("qm_notification_day_1", {"Come back"}, "b", 3600);
    Start();
    service->OnDestroy();
    EXPECT_EQ(service->GetStatus(), ServiceStatus::DESTROYED);
    // The object is freed as well, so a subscription left behind would call into a dead service
    // during the pause or the quit below.
    service.reset();
    notifications.trace.clear();
    Pause(true);
    Platform::Engine::RunQuitSequence();
    EXPECT_TRUE(notifications.trace.empty());
}

}  // namespace
