/*
 * Drives the program frame by frame: events, fixed steps, Update, coroutines, tweens, LateUpdate,
 * rendering, end of frame, then destruction. Run repeats Step and paces it against real time,
 * while Step can also be called directly with a chosen delta. One EngineState holds the clock, the
 * phase hooks and the queued events, and ApplicationState carries the pause, focus and quit flags.
 * Callbacks go through Guard and work from snapshots, so they may add, remove or disable things
 * while a phase runs. A quit request takes effect after the frame's last phase, through
 * RunQuitSequence.
 */
#include "platform/engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <deque>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/ApplicationState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameActivity.h"
#include "platform/engine/FramePacing.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SdlEvents.h"
#include "platform/engine/Time.h"
#include "platform/engine/Window.h"

namespace Platform {

namespace {
// Ids start at 1 and rise with each registration, so a larger id means a later hook.
struct Hook {
    std::uint64_t id;
    Engine::PhaseHook fn;
};

// For Pause and Focus, flag is the new state; Quit ignores it.
struct AppEvent {
    enum Kind { Pause, Focus, Quit } kind;
    bool flag;
};

struct EngineState {
    bool initialized = false;
    EngineOptions options;
    std::shared_ptr<IClock> clock = std::make_shared<SteadyClock>();
    // Points into the object that clock owns, and is null when the clock is not a manual one. Both
    // must be replaced together.
    ManualClock* manual = nullptr;
    // Each phase's hooks in registration order. Shared, so a hook removed while any phase runs
    // can wait in `retired` until the outermost phase is over: a phase runs the hooks it started
    // with.
    std::array<std::vector<std::shared_ptr<const Hook>>, std::size_t(FramePhase::EndOfFrame) + 1> hooks;
    std::vector<std::shared_ptr<const Hook>> retired;
    int runningPhases = 0;
    std::uint64_t nextHook = 0;
    FramePhase phase = FramePhase::Idle;
    std::vector<AppEvent> appEvents;
    std::vector<AppEvent> spareEvents;
    // Negative means that no real-time frame has been measured yet.
    double lastFrameStart = -1.0;
    // Frame time not yet used up by fixed steps; the remainder carries over to the next frame.
    double fixedAccumulator = 0.0;
    double fixedTime = 0.0;
    Event<> resetting;
};
// Being a function-local static, the state is built on first use, so even code that runs before
// main can register hooks.
EngineState& S() {
    static EngineState s;
    return s;
}

constexpr int QuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t gQuitSignal = 0;
// A signal handler may do very little, so it only sets a flag. EventPhase turns that into a quit
// at the start of the next frame.
extern "C" void OnQuitSignal(int) { gQuitSignal = 1; }

std::vector<std::shared_ptr<const Hook>>& HooksOf(FramePhase phase) {
    return S().hooks[static_cast<std::size_t>(phase)];
}

// Takes hooks out of their phase's list; one that a running phase may still call is retired.
template <typename Pick>
void RemoveHooks(Pick pick) {
    for (auto& list : S().hooks) {
        // RunHooks holds raw pointers into these entries. Keeping a shared pointer in `retired`
        // stops the erase below from freeing a hook that is still due or is removing itself.
        if (S().runningPhases > 0)
            for (const auto& h : list)
                if (pick(*h)) S().retired.push_back(h);
        std::erase_if(list, [&pick](const std::shared_ptr<const Hook>& h) { return pick(*h); });
    }
}

// Runs the hooks of the phase present when it starts, in registration order.
void RunHooks(FramePhase phase) {
    S().phase = phase;
    const auto& list = HooksOf(phase);
    const std::size_t n = list.size();
    if (n == 0) return;
    // A phase has a hook or two: the snapshot lives on the stack unless there are many.
    constexpr std::size_t Inline = 8;
    std::array<const Hook*, Inline> few;
    std::vector<const Hook*> many;
    if (n > Inline) many.resize(n);
    const Hook** due = n > Inline ? many.data() : few.data();
    // The copied pointers fix the set of hooks: one added during the phase waits for its next run,
    // and one removed during it is still called this time.
    for (std::size_t i = 0; i < n; ++i) due[i] = list[i].get();
    struct Running {
        Running() { ++S().runningPhases; }
        ~Running() {
            // Only the outermost phase may clear the list, because an outer RunHooks can still
            // hold pointers to hooks retired in a nested one.
            if (--S().runningPhases == 0) S().retired.clear();
        }
    } running;
    for (std::size_t i = 0; i < n; ++i) Engine::Guard("frame hook", due[i]->fn);
}

bool HasHooks(FramePhase phase) { return !HooksOf(phase).empty(); }

// Over the behaviours enabled when it starts, in enabling order; for a per-frame hook, only those
// whose class overrides it.
// The snapshots are kept for reuse, one per nesting level (a quit listener may pause), in a
// deque so that a deeper level never moves a shallower one's list.
std::deque<std::vector<Behaviour*>> gSnapshots;
std::size_t gSnapshotDepth = 0;

template <typename F>
void ForEachLive(const char* where, F call, bool startedOnly, std::uint8_t hook = Behaviour::AllHooks) {
    const auto& registry = ObjectRegistry::Get();
    if (gSnapshotDepth == gSnapshots.size()) gSnapshots.emplace_back();
    std::vector<Behaviour*>& due = gSnapshots[gSnapshotDepth];
    if (hook == Behaviour::AllHooks) registry.CopyEnabled(due);
    else registry.CopyEnabledWith(hook, due);
    // Raising the depth before the calls gives a nested walk the next list, so it cannot overwrite
    // the one being read here.
    ++gSnapshotDepth;
    for (Behaviour* b : due) {
        // An earlier call in this walk may have disabled or destroyed a behaviour that the
        // snapshot still lists, so each is checked again just before its turn.
        if (b->IsDestroyed() || !b->isActiveAndEnabled()) continue;
        if (startedOnly && !b->started()) continue;
        Engine::Guard(where, [&] { call(b); });
    }
    --gSnapshotDepth;
}

void DeliverPause(bool paused) {
    auto& app = ApplicationState::Get();
    // The same change can be reported more than once, for example by a minimise and a move to the
    // background. Only the first report gets through.
    if (app.paused == paused) return;
    // The flag changes before the callbacks, so isPaused() already gives the new state inside
    // them.
    app.paused = paused;
    ForEachLive("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); }, false);
    Engine::Guard("pauseChanged", [paused] { Application::pauseChanged().Invoke(paused); });
}

void DeliverFocus(bool focused) {
    auto& app = ApplicationState::Get();
    if (app.focused == focused) return;
    app.focused = focused;
    ForEachLive("OnApplicationFocus", [focused](Behaviour* b) { b->OnApplicationFocus(focused); }, false);
    Engine::Guard("focusChanged", [focused] { Application::focusChanged().Invoke(focused); });
}

void HandleSdl(const SDL_Event& e) {
    // Input gets each event first, including those that the switch below does not handle.
    Input::Feed(e);
    switch (e.type) {
        case SDL_QUIT: Application::Quit(0); break;
        case SDL_APP_WILLENTERBACKGROUND: DeliverPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: DeliverPause(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: DeliverFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: DeliverFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: DeliverPause(true); break;
                case SDL_WINDOWEVENT_RESTORED: DeliverPause(false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::SetSize(e.window.data1, e.window.data2); break;
                case SDL_WINDOWEVENT_CLOSE: Application::Quit(0); break;
                default: break;
            }
            break;
        default: break;
    }
}

void EventPhase() {
    S().phase = FramePhase::Events;
    if (gQuitSignal) {
        // Clearing the flag before acting means that each signal seen here is handled once.
        gQuitSignal = 0;
        Application::Quit(0);
    }
    Input::BeginFrame();
    // Events queued while these are delivered wait for the next frame. The queue and a spare
    // list trade places, so neither allocates once grown.
    std::vector<AppEvent> events = std::move(S().spareEvents);
    events.clear();
    events.swap(S().appEvents);
    if (!events.empty()) FrameActivity::Note();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AppEvent e = events[i];
        if (e.kind == AppEvent::Pause) DeliverPause(e.flag);
        else if (e.kind == AppEvent::Focus) DeliverFocus(e.flag);
        else Application::Quit(0);
    }
    events.clear();
    S().spareEvents = std::move(events);
    SdlEvents::Dispatch(Window::IsOpen());
    SceneManager::ProcessPending();
    RunHooks(FramePhase::Events);
}

void FixedPhase() {
    S().phase = FramePhase::FixedUpdate;
    auto& registry = ObjectRegistry::Get();
    // Starts run once, ahead of the steps. A behaviour enabled inside a step is therefore not
    // started yet, and the remaining steps of this frame skip it.
    registry.RunPendingStarts();
    const double step = Time::fixedDeltaTime();
    S().fixedAccumulator += Time::deltaTime();
    // Caps the steps of one frame so that slow steps cannot demand ever more of them. A maximum
    // delta of 0.1 with a step of 0.02 allows 5, and at least 1 is always allowed.
    const int maxSteps = std::max(1, static_cast<int>(Time::maximumDeltaTime() / step + 0.5));
    int steps = 0;
    // With a step of 0.02, a delta of 0.05 runs two steps and leaves about 0.01 over. The small
    // tolerance keeps rounding from delaying a step that is due.
    while (S().fixedAccumulator + 1e-9 >= step && steps < maxSteps) {
        S().fixedAccumulator -= step;
        S().fixedTime += step;
        FrameTime::SetFixedTime(static_cast<float>(S().fixedTime));
        ForEachLive("FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); }, true, Behaviour::FixedUpdateHook);
        RunHooks(FramePhase::FixedUpdate);
        ++steps;
    }
    // After the cap is reached, at most one step of backlog is kept, so a long stall is not
    // replayed over the following frames.
    if (steps == maxSteps) S().fixedAccumulator = std::min(S().fixedAccumulator, step);
}

void PresentPlaceholder() {
    // Until a renderer draws, keep the window from showing garbage.
    SDL_Window* w = Window::sdl();
    // With a render hook the window is left alone, since SDL does not allow its window surface to
    // be mixed with a renderer on the same window.
    if (!w || HasHooks(FramePhase::Render)) return;
    if (SDL_Surface* surface = SDL_GetWindowSurface(w)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xFA, 0xF8, 0xEF));
        SDL_UpdateWindowSurface(w);
    }
}

// Sleeps until the next frame is due: one period after `start`, or `longest` (minimised) unless
// an event comes first. Frames never come faster than the period.
void WaitForNextFrame(std::chrono::steady_clock::time_point start, double period, double longest) {
    using clock = std::chrono::steady_clock;
    auto after = [start](double seconds) {
        return start + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
    };
    std::this_thread::sleep_until(after(period));
    const auto due = after(longest);
    // Without a window or SDL's event system no event can end the wait early, so it simply sleeps
    // to the end.
    if (!Window::IsOpen() || SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        std::this_thread::sleep_until(due);
        return;
    }
    for (auto now = clock::now(); now < due; now = clock::now()) {
        // Rounding up matters: 0.4 ms cut to 0 would make this loop spin without sleeping.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
        // With a null pointer SDL leaves the event in its queue, so the next EventPhase still
        // receives it.
        if (SDL_WaitEventTimeout(nullptr, int(std::max<long long>(1, ms))) == 1) return;
    }
}

float NextDelta() {
    auto& s = S();
    // Without a window, time advances by a fixed amount per frame however long the frame really
    // took, which keeps such runs repeatable.
    if (s.options.headless || !s.options.window) return s.options.fixedFrameDelta;
    const double now = s.clock->Now();
    const int fps = Application::targetFrameRate();
    // The first frame has no predecessor to measure from, so it assumes one target period: 1/60 s
    // at 60 fps.
    float delta = s.lastFrameStart < 0 ? (fps > 0 ? 1.f / static_cast<float>(fps) : s.options.fixedFrameDelta)
                                       : static_cast<float>(now - s.lastFrameStart);
    s.lastFrameStart = now;
    // The upper limit keeps a long stall from reaching the game as one huge step.
    return std::clamp(delta, 0.f, Time::maximumDeltaTime());
}
}  // namespace

bool Behaviour::started() const { return started_; }

void Engine::Initialize(const EngineOptions& options) {
    auto& s = S();
    s.options = options;
    s.clock = options.clock ? options.clock : std::make_shared<SteadyClock>();
    s.manual = dynamic_cast<ManualClock*>(s.clock.get());
    s.lastFrameStart = -1.0;
    s.fixedAccumulator = 0.0;
    s.fixedTime = 0.0;
    FrameTime::Reset(s.clock->Now());
    auto& app = ApplicationState::Get();
    app.batchMode = options.headless;
    Log::SetEcho(true, !options.headless);
    Screen::SetSize(options.width, options.height);
    // A headless run keeps the seed already set, such as the 0 from Reset; other runs get a new
    // sequence each time.
    if (!options.headless) {
        std::random_device rd;
        Random::InitState(static_cast<std::int32_t>(rd()));
    }
    SdlEvents::SetEngineHandler(HandleSdl);
    if (options.window && Window::Open(options.title, options.width, options.height, options.resizable)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(Window::sdl(), &w, &h);
        // The window may not have got the size asked for, so the real one replaces the value set
        // above.
        Screen::SetSize(w, h);
        float ddpi = 0.f;
        const int display = SDL_GetWindowDisplayIndex(Window::sdl());
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
    }
    s.initialized = true;
}

bool Engine::IsInitialized() { return S().initialized; }
const EngineOptions& Engine::options() { return S().options; }

void Engine::Step() {
    // NextDelta reads the options and the clock, so initialisation has to come first.
    if (!S().initialized) Initialize();
    Step(NextDelta());
}

void Engine::Step(float unscaledDelta) {
    auto& s = S();
    if (!s.initialized) Initialize();
    if (ApplicationState::Get().quitDone) return;
    unscaledDelta = std::max(0.f, unscaledDelta);
    // The manual clock moves before any phase, so this frame's callbacks already see the new time.
    if (s.manual) s.manual->Advance(unscaledDelta);
    FrameTime::BeginFrame(unscaledDelta);
    auto& registry = ObjectRegistry::Get();

    EventPhase();
    FixedPhase();

    s.phase = FramePhase::Update;
    // A second pass catches behaviours enabled during the fixed phase, so that Update reaches them
    // in this same frame.
    registry.RunPendingStarts();
    ForEachLive("Update", [](Behaviour* b) { b->Update(); }, true, Behaviour::UpdateHook);
    RunHooks(FramePhase::Update);

    s.phase = FramePhase::Routines;
    RoutineRunner::ResumeDue();
    RunHooks(FramePhase::Routines);

    // This phase consists of hooks alone. It follows the coroutines and precedes LateUpdate, which
    // can therefore read what both have changed.
    RunHooks(FramePhase::Tweens);

    s.phase = FramePhase::LateUpdate;
    ForEachLive("LateUpdate", [](Behaviour* b) { b->LateUpdate(); }, true, Behaviour::LateUpdateHook);
    RunHooks(FramePhase::LateUpdate);

    RunHooks(FramePhase::Render);
    PresentPlaceholder();

    s.phase = FramePhase::EndOfFrame;
    RoutineRunner::ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    s.phase = FramePhase::Idle;
    // Destroys are flushed before anything is freed, and both wait until this frame's walks over
    // behaviours are over.
    registry.FlushDestroys();
    registry.FreeDestroyed();
    FrameTime::EndFrame();
    if (ApplicationState::Get().quitRequested) RunQuitSequence();
}

int Engine::Run(int maxFrames) {
    if (!S().initialized) Initialize();
    // A closed terminal (SIGHUP) quits with the save like SIGINT and SIGTERM; a closed pipe on
    // the log's output (SIGPIPE) must not end the program before it saves.
    for (const int sig : QuitSignals) std::signal(sig, OnQuitSignal);
    std::signal(SIGPIPE, SIG_IGN);
    using clock = std::chrono::steady_clock;
    int frames = 0;
    FramePacing pacing;
    while (!ApplicationState::Get().quitDone) {
        // Taken before Step, so the work counts toward the period: at 50 fps, a frame that takes 5
        // ms leaves 15 ms to wait.
        const auto start = clock::now();
        Step();
        ++frames;
        if (maxFrames >= 0 && frames >= maxFrames) {
            // Marks the run as quitting without replacing an exit code that an earlier Quit has
            // set.
            Application::Quit(0);
            RunQuitSequence();
            break;
        }
        const int fps = Application::targetFrameRate();
        const bool paced = !S().options.headless && S().options.window;
        pacing.Observe(FrameActivity::count());
        if (paced && fps > 0) WaitForNextFrame(start, 1.0 / fps, pacing.Longest(1.0 / fps, Application::isPaused()));
    }
    // Default handling returns once the loop is over, since nothing would read the flag any more.
    for (const int sig : QuitSignals) std::signal(sig, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
    return ExitCode();
}

void Engine::RunQuitSequence() {
    auto& app = ApplicationState::Get();
    if (app.quitDone) return;
    // Set before any listener runs, so a nested call from one returns at once and the sequence
    // happens only once.
    app.quitDone = true;
    app.quitRequested = true;
    S().phase = FramePhase::Idle;
    // Listeners are told while the objects still exist. The preferences are saved after
    // DestroyAll, so values written during destruction are saved too.
    ForEachLive("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); }, false);
    Guard("quitting", [] { Application::quitting().Invoke(); });
    ObjectRegistry::Get().DestroyAll();
    RoutineRunner::Clear();
    PlayerPrefs::Save();
    app.playing = false;
}

bool Engine::IsQuitRequested() { return ApplicationState::Get().quitRequested; }
int Engine::ExitCode() { return ApplicationState::Get().exitCode; }

std::uint64_t Engine::AddPhaseHook(FramePhase phase, PhaseHook hook) {
    HooksOf(phase).push_back(std::make_shared<const Hook>(Hook{++S().nextHook, std::move(hook)}));
    // The counter was raised while building the hook, so it now equals the new hook's id.
    return S().nextHook;
}

void Engine::RemovePhaseHook(std::uint64_t id) {
    RemoveHooks([id](const Hook& h) { return h.id == id; });
}

// Serves as a mark for RemovePhaseHooksAfter: with a mark of 4, hooks 5 and 6 are removed later
// and 4 stays.
std::uint64_t Engine::LastPhaseHookId() { return S().nextHook; }

void Engine::RemovePhaseHooksAfter(std::uint64_t id) {
    RemoveHooks([id](const Hook& h) { return h.id > id; });
}

FramePhase Engine::currentPhase() { return S().phase; }

// Queued changes are delivered by the next EventPhase, not at once. The queue has no lock, so
// these calls belong on the frame loop's thread.
void Engine::QueuePause(bool paused) { S().appEvents.push_back({AppEvent::Pause, paused}); }
void Engine::QueueFocus(bool focused) { S().appEvents.push_back({AppEvent::Focus, focused}); }
void Engine::QueueQuit() { S().appEvents.push_back({AppEvent::Quit, false}); }

IClock& Engine::clock() { return *S().clock; }
ManualClock* Engine::manualClock() { return S().manual; }

Event<>& Engine::resetting() { return S().resetting; }

void Engine::Reset(const EngineOptions& options) {
    // Listeners run first, while the objects and settings of the old run are still in place. Reset
    // itself leaves the phase hooks registered.
    Guard("resetting", [] { S().resetting.Invoke(); });
    RoutineRunner::Clear();
    ObjectRegistry::Get().Reset();
    // Repeated to drop any routine started while the registry was being reset.
    RoutineRunner::Clear();
    SceneManager::Clear();
    Prefab::Clear();
    Resources::ClearMemory();
    Resources::UnloadAll();
    PlayerPrefs::Unload();
    ApplicationState::Reset();
    Screen::ResetSafeArea();
    Screen::resized().Clear();
    Screen::SetDpi(96.f);
    Input::Reset();
    Input::multiTouchEnabled(true);
    Time::timeScale(1.f);
    Time::fixedDeltaTime(0.02f);
    Random::InitState(0);
    SdlEvents::ClearQueue();
    S().appEvents.clear();
    S().phase = FramePhase::Idle;
    gQuitSignal = 0;
    // This has to come last: ApplicationState::Reset puts batchMode back to true, and Initialize
    // then sets it from the options.
    Initialize(options);
}

// Closes the window without the quit sequence, so no preferences are saved here. A later Step or
// Run initialises the engine again.
void Engine::Shutdown() {
    Window::Close();
    S().initialized = false;
}

}  // namespace Platform
