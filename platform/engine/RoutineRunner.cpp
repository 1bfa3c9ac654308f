/*
 * Keeps started coroutines in one list and moves them forward one step at a time. Start runs the
 * first step at once; later steps come from the frame loop's two passes, where ResumeWhere picks
 * the entries whose wait is over and hands them to Resume. A step may itself start or stop
 * routines or begin another pass, so a pass walks a copy of the list, stopping a running entry
 * only marks it, and dead entries are erased once no pass or first step is under way.
 */
#include "platform/engine/RoutineRunner.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "platform/engine/FrameActivity.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace Platform {

namespace {
struct Entry {
    std::uint64_t id = 0;
    Routine::Handle top;  // owned; nested frames are owned by the awaiters inside it
    // Root first, innermost awaited routine last; only the last is resumed. These handles are not
    // owned, so dropping them destroys nothing.
    std::vector<Routine::Handle> stack;
    const Object* owner = nullptr;
    std::weak_ptr<void> ownerLife;
    Wait wait;
    int originFrame = 0;
    double deadline = 0.0;
    bool running = false;
    bool dead = false;
};

struct RunnerState {
    std::vector<std::shared_ptr<Entry>> entries;
    std::uint64_t nextId = 0;
    int iterating = 0;
};
RunnerState& S() {
    static RunnerState s;
    return s;
}

// A coroutine frame must not be destroyed while it executes, so a routine stopped from within its
// own step is only marked and runs on to its next suspension. Setting dead first makes a second
// Kill, perhaps from a destructor in the frame, return at once.
void Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    if (e.running) return;  // the resume loop frees it when the step returns
    e.stack.clear();
    if (auto h = std::exchange(e.top, {})) h.destroy();
}

void Compact() {
    if (S().iterating > 0) return;
    std::erase_if(S().entries, [](const std::shared_ptr<Entry>& e) { return e->dead; });
}

// Lowers both flags because Kill returns early on either; Kill then sets dead again and destroys
// the frame.
void Finish(Entry& e) {
    e.running = false;
    e.dead = false;
    Kill(e);
}

// Runs the innermost routine until it waits; a finished child hands control back to its parent
// within the same step, a new child gets its first step at once.
void Resume(Entry& e) {
    FrameActivity::Note();
    e.running = true;
    for (;;) {
        Routine::Handle h = e.stack.back();
        h.resume();
        if (e.dead) {
            Finish(e);
            return;
        }
        if (h.done()) {
            e.stack.pop_back();
            if (e.stack.empty()) {
                if (auto error = h.promise().error) Log::Unhandled(error, "routine");
                Finish(e);
                return;
            }
            continue;  // the parent's co_await rethrows the child's error, if any
        }
        Wait& w = h.promise().wait;
        if (w.kind == Wait::Kind::Child) {
            // When P awaits C, the stack goes from [P] to [P, C]; once C is done it is popped and
            // P resumes, all in this call.
            e.stack.push_back(std::exchange(h.promise().child, {}));
            continue;
        }
        e.wait = std::move(w);
        e.originFrame = FrameTime::WaitOriginFrame();
        // Deadlines count from the moment of the wait: 0.5 seconds asked for at time 2.0 gives
        // 2.5.
        if (e.wait.kind == Wait::Kind::Seconds) e.deadline = Time::timeAsDouble() + e.wait.seconds;
        else if (e.wait.kind == Wait::Kind::RealSeconds) e.deadline = Time::realtimeSinceStartup() + e.wait.seconds;
        e.running = false;
        return;
    }
}

bool OwnerGone(const Entry& e) {
    if (!e.owner) return false;
    // The life token is tested first, so the raw owner pointer is not followed once the token has
    // expired.
    return e.ownerLife.expired() || e.owner->IsDestroyed() || e.owner->IsDestroyRequested();
}

bool Due(Entry& e) {
    // With origin frame 10 nothing is due in frame 10, so even a wait of zero seconds lasts until
    // frame 11.
    if (Time::frameCount() <= e.originFrame) return false;
    switch (e.wait.kind) {
        case Wait::Kind::NextFrame:
        case Wait::Kind::Done:
            return true;
        case Wait::Kind::Seconds:
            return Time::timeAsDouble() >= e.deadline;
        case Wait::Kind::RealSeconds:
            return Time::realtimeSinceStartup() >= e.deadline;
        case Wait::Kind::Until: {
            if (!e.wait.condition) return true;
            try {
                return e.wait.condition();
            } catch (...) {
                Log::Unhandled(std::current_exception(), "routine wait condition");
                Kill(e);
                return false;
            }
        }
        // End-of-frame waits have their own pass, and Resume deals with child waits inside its
        // loop.
        case Wait::Kind::EndOfFrame:
        case Wait::Kind::Child:
            return false;
    }
    return false;
}

// The resume loops' copies of the entries, reused between frames: one per nesting level, in a
// deque so that a deeper level never moves a shallower one's list.
std::deque<std::vector<std::shared_ptr<Entry>>> gSnapshots;
// Index of the list the next pass takes: 0 outside any pass, 1 for a pass begun inside the
// outermost one.
std::size_t gSnapshotDepth = 0;

template <typename Pick>
void ResumeWhere(Pick pick) {
    if (gSnapshotDepth == gSnapshots.size()) gSnapshots.emplace_back();
    auto& snapshot = gSnapshots[gSnapshotDepth];
    snapshot.assign(S().entries.begin(), S().entries.end());
    struct Level {
        std::vector<std::shared_ptr<Entry>>& snapshot;
        explicit Level(std::vector<std::shared_ptr<Entry>>& s) : snapshot(s) {
            ++gSnapshotDepth;
            ++S().iterating;
        }
        ~Level() {
            --S().iterating;
            Compact();
            snapshot.clear();
            --gSnapshotDepth;
        }
    } level{snapshot};
    for (auto& e : snapshot) {
        if (e->dead || e->running) continue;
        if (OwnerGone(*e)) continue;
        if (pick(*e)) Resume(*e);
    }
}
}  // namespace

RoutineHandle RoutineRunner::Start(Routine routine, const Object* owner) {
    if (!routine.Valid() || routine.Done()) return {};
    auto e = std::make_shared<Entry>();
    e->id = ++S().nextId;
    e->top = routine.Release();
    e->stack.push_back(e->top);
    e->owner = owner;
    if (owner) e->ownerLife = owner->LifeToken();
    // Listed before the first step, so that step can already be counted, or stopped through its
    // owner. The raised count holds back erasing until the step returns.
    S().entries.push_back(e);
    ++S().iterating;
    Resume(*e);
    --S().iterating;
    Compact();
    return RoutineHandle(e->id);
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    if (!handle) return;
    for (auto& e : S().entries)
        if (e->id == handle.Id()) Kill(*e);
    Compact();
}

void RoutineRunner::StopAll(const Object* owner) {
    if (!owner) return;
    // Destroying frames runs destructors, which may change the list, so the loop walks a copy.
    auto snapshot = S().entries;
    for (auto& e : snapshot)
        if (e->owner == owner) Kill(*e);
    Compact();
}

bool RoutineRunner::IsRunning(const RoutineHandle& handle) {
    for (auto& e : S().entries)
        if (e->id == handle.Id()) return !e->dead;
    return false;
}

std::size_t RoutineRunner::Count() {
    return static_cast<std::size_t>(
        std::count_if(S().entries.begin(), S().entries.end(), [](auto& e) { return !e->dead; }));
}

std::size_t RoutineRunner::CountOwnedBy(const Object* owner) {
    return static_cast<std::size_t>(std::count_if(S().entries.begin(), S().entries.end(),
                                                  [owner](auto& e) { return !e->dead && e->owner == owner; }));
}

void RoutineRunner::ResumeDue() {
    ResumeWhere([](Entry& e) { return e.wait.kind != Wait::Kind::EndOfFrame && Due(e); });
}

void RoutineRunner::ResumeEndOfFrame() {
    // Only those waiting when the phase began: one that waits again, or starts now, waits for
    // the end of the next frame.
    std::vector<std::uint64_t> waiting;
    for (auto& e : S().entries)
        if (!e->dead && !e->running && e->wait.kind == Wait::Kind::EndOfFrame) waiting.push_back(e->id);
    ResumeWhere([&waiting](Entry& e) {
        return e.wait.kind == Wait::Kind::EndOfFrame &&
               std::find(waiting.begin(), waiting.end(), e.id) != waiting.end();
    });
}

// Ids keep counting up after a clear, so an old handle cannot match a routine started later.
void RoutineRunner::Clear() {
    auto entries = std::move(S().entries);
    S().entries.clear();
    for (auto& e : entries) {
        e->running = false;
        Kill(*e);
    }
}

}  // namespace Platform

