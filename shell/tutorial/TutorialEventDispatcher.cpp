/*
 * Keeps process-wide listener lists, one per event name and one for listeners to any event, and
 * calls them from copies. A dispatch claims a depth, copies the named listeners into that depth's
 * buffer and calls them last to first, then does the same with the any-listeners. Before each call
 * the live list is consulted, which is what lets listeners remove others or clear everything in
 * the middle of a dispatch.
 */
#include "shell/tutorial/TutorialEventDispatcher.h"

#include <algorithm>
#include <deque>

struct TutorialEventDispatcher::State {
    std::unordered_map<std::string, std::vector<EventListenerData>> eventBinderMap;
    std::vector<EventDispatchAction> eventAnyBinderList;
    // Snapshots per dispatch depth, reused; a deque, so growing it for a nested dispatch leaves
    // the outer snapshots where they are.
    std::deque<std::vector<EventListenerData>> buffers;
    std::deque<std::vector<EventDispatchAction>> actionBuffers;
    std::size_t depth = 0;
};

TutorialEventDispatcher::State& TutorialEventDispatcher::state() {
    // Built on first use, so a static object elsewhere can register a listener before main without
    // depending on initialization order.
    static State instance;
    return instance;
}

void TutorialEventDispatcher::AddEventListener(const std::string& type, EventDispatchAction callback) {
    if (!callback || type.empty()) return;
    auto& s = state();
    s.eventBinderMap[type].push_back({type, std::move(callback)});
}

void TutorialEventDispatcher::RemoveEventListener(const std::string& type, const EventDispatchAction& callback) {
    if (!callback || type.empty()) return;
    auto& s = state();
    auto found = s.eventBinderMap.find(type);
    if (found == s.eventBinderMap.end()) return;
    auto& list = found->second;
    // Erases one entry only, so a callback that was added twice needs two removals.
    auto it = std::find_if(list.begin(), list.end(), [&](const EventListenerData& d) { return d.DispatchCallback == callback; });
    if (it != list.end()) list.erase(it);
}

void TutorialEventDispatcher::AddAnyEventListener(EventDispatchAction callback) {
    if (!callback) return;
    auto& s = state();
    s.eventAnyBinderList.push_back(std::move(callback));
}

void TutorialEventDispatcher::RemoveAnyEventListener(const EventDispatchAction& callback) {
    if (!callback) return;
    auto& s = state();
    auto& list = s.eventAnyBinderList;
    auto it = std::find(list.begin(), list.end(), callback);
    if (it != list.end()) list.erase(it);
}

void TutorialEventDispatcher::DispatchEvent(const std::string& type, const TutorialEventData* payload) {
    auto& s = state();
    const std::size_t depth = s.depth++;
    // Gives the depth back even when a listener throws; otherwise later dispatches would keep
    // moving to deeper buffers.
    struct DepthGuard {
        State& s;
        ~DepthGuard() { --s.depth; }
    } guard{s};
    // The outermost dispatch has depth 0 and uses buffers[0]; one sent from its listener has depth
    // 1 and grows the deque to two.
    if (s.buffers.size() <= depth) s.buffers.resize(depth + 1);
    if (s.actionBuffers.size() <= depth) s.actionBuffers.resize(depth + 1);

    // An event with an empty type has no named listeners but still reaches the any-listeners.
    if (!type.empty()) {
        auto found = s.eventBinderMap.find(type);
        if (found != s.eventBinderMap.end()) {
            auto& buffer = s.buffers[depth];
            buffer.assign(found->second.begin(), found->second.end());
            for (auto it = buffer.rbegin(); it != buffer.rend(); ++it) {
                // Still registered? (A listener may have removed another.)
                auto live = s.eventBinderMap.find(type);
                // The lookup is repeated for each listener because one that adds a new name may
                // rehash the map and invalidate iterators. After Clear the entry is gone, so the
                // rest of the copy is dropped.
                if (live == s.eventBinderMap.end()) break;
                bool present = std::any_of(live->second.begin(), live->second.end(), [&](const EventListenerData& d) {
                    return d.DispatchCallback == it->DispatchCallback;
                });
                if (present && it->DispatchCallback) it->DispatchCallback(it->EventType, payload);
            }
            // Lets go of the copied delegates and what they hold, while the vector keeps its
            // capacity for the next dispatch.
            buffer.clear();
        }
    }

    // Copied only after the named listeners have run, so this copy reflects any changes they made
    // to the any-listeners.
    auto& actionBuffer = s.actionBuffers[depth];
    actionBuffer.assign(s.eventAnyBinderList.begin(), s.eventAnyBinderList.end());
    for (auto it = actionBuffer.rbegin(); it != actionBuffer.rend(); ++it) {
        bool present = std::find(s.eventAnyBinderList.begin(), s.eventAnyBinderList.end(), *it) != s.eventAnyBinderList.end();
        if (present && *it) (*it)(type, payload);
    }
    actionBuffer.clear();
}

void TutorialEventDispatcher::Clear() {
    auto& s = state();
    s.eventBinderMap.clear();
    s.eventAnyBinderList.clear();
}

std::size_t TutorialEventDispatcher::ListenerCount(const std::string& type) {
    auto& s = state();
    auto found = s.eventBinderMap.find(type);
    return found == s.eventBinderMap.end() ? 0 : found->second.size();
}

std::size_t TutorialEventDispatcher::AnyListenerCount() { return state().eventAnyBinderList.size(); }
