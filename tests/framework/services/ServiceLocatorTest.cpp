/*
 * Checks how a service locator starts, looks up and destroys its services, by comparing an ordered
 * list of events with the expected one. The test services append to one shared trace from OnInit,
 * GetStatus and OnDestroy, and the fixture's handlers for the locator's own events append to it
 * too, so one comparison proves both the calls and their order. A test registers its services,
 * then Start attaches the locator's coroutine to the hub and Frames moves it on. Log output is
 * kept apart, in the base fixture's `lines`, with the frame of each line.
 */
#include "framework/services/ServiceLocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/hub/MonoService.h"
#include "framework/services/AbstractService.h"
#include "platform/core/Exceptions.h"
#include "tests/framework/hub/HubFixture.h"

namespace {

using namespace Zelt::Framework::Services;
using Mono::IMonoService;
using Mono::MonoService;

using Trace = std::vector<std::string>;

// Ready after `readyAfterFrames` status tests following OnInit (0: inside OnInit; -1: never).
class StepService : public AbstractService {
public:
    // The trace is held by reference and must outlive the service. The fixture owns it as a member
    // and drops the locator in TearDown, while the trace still exists.
    StepService(std::string name, Trace& trace, int readyAfter = 0)
        : name_(std::move(name)), trace_(trace), readyAfter_(readyAfter) {}
    void OnInit() override {
        // Recorded before the throw, so a failing OnInit still shows in the trace.
        trace_.push_back(name_ + ".OnInit");
        if (throwOnInit) throw std::runtime_error("init failed");
        if (readyAfter_ == 0) Status = ServiceStatus::INITIALIZED;
    }
    void OnDestroy() override {
        trace_.push_back(name_ + ".OnDestroy");
        // The throw comes before the status change, so a failed destroy leaves Status as it was.
        if (throwOnDestroy) throw std::runtime_error("destroy failed");
        Status = ServiceStatus::DESTROYED;
    }
    // Counts down by one per call while the service is INITIALIZING. With a start value of 3 the
    // calls bring it to 2, 1 and 0, and the third already returns INITIALIZED. With 0 or -1 the
    // first condition fails, so polling never changes the status.
    ServiceStatus GetStatus() override {
        trace_.push_back(name_ + ".GetStatus");
        if (readyAfter_ > 0 && Status == ServiceStatus::INITIALIZING && --readyAfter_ == 0)
            Status = ServiceStatus::INITIALIZED;
        return Status;
    }
    bool throwOnInit = false;
    bool throwOnDestroy = false;

private:
    std::string name_;
    Trace& trace_;
    int readyAfter_;
};

// Distinct classes, so each has its own key and its own simple name in the log lines.
struct AlphaService : StepService { using StepService::StepService; };
struct BetaService : StepService { using StepService::StepService; };
struct GammaService : StepService { using StepService::StepService; };
// Unrelated to AbstractService on purpose: a service registered under this key has to be cast
// across to it on lookup.
class IBeta {
public:
    virtual ~IBeta() = default;
};
struct BetaImpl : StepService, IBeta { using StepService::StepService; };

class ServiceLocatorTest : public Zelt::Framework::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The hub is shared because some tests also register it as a service, under IMonoService.
        hub = std::make_shared<MonoService>();
        locator = std::make_unique<ServiceLocator>();
        // The frame number in the entry lets a test tell a start inside the attach call (frame 0)
        // from one that took frames.
        locator->OnInitialized.Add([this] { trace.push_back("OnInitialized@" + std::to_string(Frame())); });
        locator->OnDestroyed.Add([this] { trace.push_back("OnDestroyed"); });
    }
    void TearDown() override {
        // The locator goes before the hub and the base fixture, so its services are released while
        // the engine set-up is still there.
        locator.reset();
        hub.reset();
        EngineTest::TearDown();
    }
    // The log lines of the locator, each with its frame.
    Trace LocatorLines() const {
        Trace out;
        // The search may match only at position 0, so this is a "starts with" test: a line that
        // mentions the prefix further on is left out.
        for (const auto& l : lines)
            if (l.text.rfind("[ServiceLocator]", 0) == 0) out.push_back(std::to_string(l.frame) + " " + l.text);
        return out;
    }
    // The routine runs up to its first wait inside this call, so a test can check results right
    // after it without stepping a frame.
    void Start() { hub->AttachCoroutine(locator->Initialize()); }

    Trace trace;
    std::shared_ptr<MonoService> hub;
    std::unique_ptr<ServiceLocator> locator;
};

TEST_F(ServiceLocatorTest, EmptyLocatorIsInitialisedInsideTheAttachCall) {
    auto routine = locator->Initialize();
    EXPECT_TRUE(trace.empty());  // nothing runs before it is attached
    hub->AttachCoroutine(std::move(routine));
    EXPECT_EQ(trace, (Trace{"OnInitialized@0"}));
    EXPECT_TRUE(lines.empty());
}

TEST_F(ServiceLocatorTest, ServicesReadyInOnInitCostNoFrame) {
    // The hub is listed first and appears in the log lines, but it writes nothing to the trace,
    // which therefore starts with a.OnInit.
    locator->RegisterService<IMonoService>(hub);
    locator->RegisterService<AlphaService>(std::make_shared<AlphaService>("a", trace));
    locator->RegisterService<BetaService>(std::make_shared<BetaService>("b", trace));
    Start();
    EXPECT_EQ(trace, (Trace{"a.OnInit", "a.GetStatus", "b.OnInit", "b.GetStatus", "OnInitialized@0"}));
    EXPECT_EQ(LocatorLines(), (Trace{"0 [ServiceLocator] Initializing => [MonoService]",
                                     "0 [ServiceLocator] Initialized => [MonoService]",
                                     "0 [ServiceLocator] Initializing => [AlphaService]",
                                     "0 [ServiceLocator] Initialized => [AlphaService]",
                                     "0 [ServiceLocator] Initializing => [BetaService]",
                                     "0 [ServiceLocator] Initialized => [BetaService]"}));
    for (const auto& l : lines) EXPECT_EQ(l.type, Platform::LogType::Log);
}

TEST_F(ServiceLocatorTest, LateServiceIsTestedOncePerFrameAndHoldsTheNext) {
    // The count of 3 is used up by one status test inside Start, one in frame 0 and one in frame
    // 1. Beta is ready in its own OnInit, so it and OnInitialized follow in that same frame 1.
    locator->RegisterService<AlphaService>(std::make_shared<AlphaService>("a", trace, 3));
    locator->RegisterService<BetaService>(std::make_shared<BetaService>("b", trace));
    // Started between frames: the routine's next steps come in frames 0, 1, ...; the third
    // status test (frame 1) sees the service ready.
    Start();
    EXPECT_EQ(trace, (Trace{"a.OnInit", "a.GetStatus"}));
    Frames(1);
    // Two entries from Start plus the status test of frame 0.
    EXPECT_EQ(trace.size(), 3u);
    // A handler subscribed while the routine waits is called too.
    locator->OnInitialized.Add([this] { trace.push_back("late subscriber"); });
    Frames(3);
    EXPECT_EQ(trace, (Trace{"a.OnInit", "a.GetStatus", "a.GetStatus", "a.GetStatus", "b.OnInit", "b.GetStatus",
                            "OnInitialized@1", "late subscriber"}));
    EXPECT_EQ(LocatorLines(), (Trace{"0 [ServiceLocator] Initializing => [AlphaService]",
                                     "1 [ServiceLocator] Initialized => [AlphaService]",
                                     "1 [ServiceLocator] Initializing => [BetaService]",
                                     "1 [ServiceLocator] Initialized => [BetaService]"}));
}

// The locator waits for INITIALIZED itself, not merely for the end of INITIALIZING: a service that
// is DESTROYED after OnInit still holds up those behind it.
TEST_F(ServiceLocatorTest, ServiceThatNeverBecomesReadyBlocksForever) {
    struct Dropped : AbstractService {
        void OnInit() override { Status = ServiceStatus::DESTROYED; }
        void OnDestroy() override {}
    };
    locator->RegisterService<Dropped>(std::make_shared<Dropped>());
    locator->RegisterService<BetaService>(std::make_shared<BetaService>("b", trace));
    Start();
    Frames(30);
    // Dropped writes no trace, so an empty one means that Beta was not started and OnInitialized
    // was not raised.
    EXPECT_TRUE(trace.empty());
    // The one line is the "Initializing" of Dropped; no "Initialized" follows it.
    EXPECT_EQ(LocatorLines().size(), 1u);
}

TEST_F(ServiceLocatorTest, LookupNeedsTheRegistrationKey) {
    auto beta = std::make_shared<BetaImpl>("b", trace);
    locator->RegisterService<IBeta>(beta);
    locator->RegisterService<IMonoService>(hub);
    // BetaImpl has two bases, so its IBeta part is a different subobject from its StepService
    // part. The static_cast gives the address that the lookup must return.
    EXPECT_EQ(locator->GetService<IBeta>().get(), static_cast<IBeta*>(beta.get()));
    EXPECT_EQ(locator->GetService<IMonoService>().get(), static_cast<IMonoService*>(hub.get()));
    // Lookup goes by the exact type used at registration. The concrete class of a stored service
    // is not a key unless it was registered as one.
    EXPECT_THROW(locator->GetService<BetaImpl>(), Platform::KeyNotFoundException);
    EXPECT_THROW(locator->GetService<MonoService>(), Platform::KeyNotFoundException);

    // A service stored under a key it does not implement.
    locator->RegisterService(typeid(GammaService), std::make_shared<AlphaService>("a", trace));
    // Here the key is found and the cast fails, hence a different exception from that for a
    // missing key.
    EXPECT_THROW(locator->GetService<GammaService>(), Platform::InvalidCastException);
}

TEST_F(ServiceLocatorTest, DuplicateKeyLeavesTheFirstService) {
    auto first = std::make_shared<AlphaService>("first", trace);
    locator->RegisterService<AlphaService>(first);
    EXPECT_THROW(locator->RegisterService<AlphaService>(std::make_shared<AlphaService>("second", trace)),
                 Platform::DuplicateKeyException);
    // The locator keeps a map by key and a list by order. The refused service must be in neither,
    // or a later Destroy would reach it.
    EXPECT_EQ(locator->services.size(), 1u);
    ASSERT_EQ(locator->GetServices().size(), 1u);
    EXPECT_EQ(locator->GetServices()[0], first);
    EXPECT_EQ(locator->GetService<AlphaService>(), first);
    EXPECT_THROW(locator->RegisterService(typeid(BetaService), nullptr), Platform::ArgumentNullException);
}

TEST_F(ServiceLocatorTest, DestroyAfterPartialInitDestroysEveryServiceInReverse) {
    locator->RegisterService<AlphaService>(std::make_shared<AlphaService>("a", trace));
    // Beta never becomes ready, so Gamma behind it is still without its OnInit when Destroy runs.
    // It gets an OnDestroy all the same, which means a service's OnDestroy must cope with never
    // having been initialised.
    locator->RegisterService<BetaService>(std::make_shared<BetaService>("b", trace, -1));
    locator->RegisterService<GammaService>(std::make_shared<GammaService>("c", trace));
    Start();
    Frames(2);
    // Drops the entries of the start, so that what follows shows Destroy alone.
    trace.clear();
    lines.clear();
    locator->Destroy();
    EXPECT_EQ(trace, (Trace{"c.OnDestroy", "b.OnDestroy", "a.OnDestroy", "OnDestroyed"}));
    EXPECT_TRUE(locator->services.empty());
    EXPECT_TRUE(locator->servicesOrdered.empty());
    EXPECT_TRUE(LocatorLines().empty());
}

// A later service may use an earlier one while it is freed, so the locator lets go of them
// last registered first as well.
TEST_F(ServiceLocatorTest, DestroyReleasesTheServicesLastRegisteredFirst) {
    struct Freed : StepService {
        using StepService::StepService;
        // Runs when the last shared_ptr goes, so the entry marks the release of the object and not
        // the OnDestroy call. freedOrder must be set before that, since it is dereferenced without
        // a test.
        ~Freed() override { freedOrder->push_back(label); }
        Trace* freedOrder = nullptr;
        std::string label;
    };
    struct FreedA : Freed { using Freed::Freed; };
    struct FreedB : Freed { using Freed::Freed; };
    struct FreedC : Freed { using Freed::Freed; };
    for (const bool dropWithoutDestroy : {false, true}) {
        SCOPED_TRACE(dropWithoutDestroy ? "dropped" : "Destroy");
        // Declared before the locator, so it outlives the services that write to it from their
        // destructors.
        Trace freed;
        auto owned = std::make_unique<ServiceLocator>();
        auto add = [&](auto service, const char* label) {
            service->freedOrder = &freed;
            service->label = label;
            // The key is the class the pointer was made with, which gives the three services
            // distinct keys. Moving the pointer in leaves the test with no reference of its own
            // that would delay the release.
            owned->RegisterService<typename decltype(service)::element_type>(std::move(service));
        };
        add(std::make_shared<FreedA>("a", trace), "a");
        add(std::make_shared<FreedB>("b", trace), "b");
        add(std::make_shared<FreedC>("c", trace), "c");
        if (dropWithoutDestroy) owned.reset();
        else owned->Destroy();
        // In the Destroy case the locator itself is still alive here, so the order comes from
        // Destroy and not from its destructor.
        EXPECT_EQ(freed, (Trace{"c", "b", "a"}));
    }
}

TEST_F(ServiceLocatorTest, ThrowingOnDestroyLeavesTheLocatorAsItWas) {
    locator->RegisterService<AlphaService>(std::make_shared<AlphaService>("a", trace));
    auto b = std::make_shared<BetaService>("b", trace);
    b->throwOnDestroy = true;
    locator->RegisterService<BetaService>(b);
    locator->RegisterService<GammaService>(std::make_shared<GammaService>("c", trace));
    EXPECT_THROW(locator->Destroy(), std::runtime_error);
    // Destroy goes backwards and stops at Beta's exception, so Alpha is not reached.
    EXPECT_EQ(trace, (Trace{"c.OnDestroy", "b.OnDestroy"}));
    // The list is not shortened as Destroy goes: Gamma stays in it although its OnDestroy has
    // already run.
    EXPECT_EQ(locator->servicesOrdered.size(), 3u);
    EXPECT_EQ(locator->services.size(), 3u);
}

TEST_F(ServiceLocatorTest, ThrowingOnInitEndsTheRoutine) {
    auto a = std::make_shared<AlphaService>("a", trace);
    a->throwOnInit = true;
    locator->RegisterService<AlphaService>(a);
    locator->RegisterService<BetaService>(std::make_shared<BetaService>("b", trace));
    std::vector<std::string> failures;
    locator->OnFailed.Add([&](const std::string& service, const std::string& error) {
        failures.push_back(service + ": " + error);
    });
    Start();
    Frames(3);
    // No status test follows the failed OnInit, and Beta is not started in later frames either.
    EXPECT_EQ(trace, (Trace{"a.OnInit"}));
    EXPECT_EQ(locator->servicesOrdered.size(), 2u);
    // The owner waiting for OnInitialized learns that it will not come.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "AlphaService: init failed");
}

TEST_F(ServiceLocatorTest, ChangingTheListWhileRunningEndsTheRoutine) {
    struct Case {
        const char* name;
        std::function<void(ServiceLocator&, Trace&)> change;
    };
    const Case cases[] = {
        {"register", [](ServiceLocator& l, Trace& t) { l.RegisterService<GammaService>(std::make_shared<GammaService>("c", t)); }},
        {"destroy", [](ServiceLocator& l, Trace&) { l.Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        locator = std::make_unique<ServiceLocator>();
        locator->OnInitialized.Add([this] { trace.push_back("OnInitialized"); });
        trace.clear();
        lines.clear();
        // With a count of 2, Alpha is still waiting after Start, so the change below falls between
        // two steps of the routine.
        locator->RegisterService<AlphaService>(std::make_shared<AlphaService>("a", trace, 2));
        locator->RegisterService<BetaService>(std::make_shared<BetaService>("b", trace));
        Start();
        c.change(*locator, trace);
        Frames(4);
        // Counts single entries instead of comparing the whole trace, because the two changes
        // leave different entries: destroying adds OnDestroy calls, registering does not.
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "b.OnInit"), 0);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "OnInitialized"), 0);
        bool modified = false;
        // The error reaches the test as a log line, not as an exception out of Frames. Clearing
        // the lines for each case keeps the first case's error from passing the second.
        for (const auto& l : lines) modified |= l.text.find("CollectionModifiedException") != std::string::npos;
        EXPECT_TRUE(modified);
    }
}

TEST_F(ServiceLocatorTest, RoutineEndsQuietlyWhenTheLocatorIsDropped) {
    locator->RegisterService<AlphaService>(std::make_shared<AlphaService>("a", trace, 2));
    Start();
    // The routine is still attached to the hub and waiting for Alpha, so its next step comes after
    // the locator is gone.
    locator.reset();
    // Removes what the start logged; anything found later would come from the orphaned routine.
    lines.clear();
    Frames(3);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
