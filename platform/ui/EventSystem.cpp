/*
 * Turns pointer positions into calls on handler components. Each press, release or wheel turn is
 * hit-tested against the canvas batches, the topmost hit is resolved to the nearest object up the
 * tree with a fitting handler, and the call goes out through Engine::Guard. What a press found is
 * kept per pointer id in one shared state, so moves and the release go to the objects chosen at
 * the press rather than to whatever lies under the pointer later. Selection is shared by all
 * pointers.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"

namespace Platform::Ui {
namespace {

struct Pointer {
    PointerEventData data;
    Ref<GameObject> press, drag;
    bool down = false;
};

struct State {
    std::map<int, Pointer> pointers;
    Ref<GameObject> selected;
    float dragThreshold = 10;
};

State& S() {
    static State s;
    // A static initializer runs once, so the reset hook is added on the first use of the state and
    // not again on later calls.
    static const bool hooked = [] {
        Engine::resetting().Add([] { EventSystem::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}

// A component that is not a Behaviour has no enabled switch, so it counts as usable until it is
// destroyed.
bool Usable(Component* c) {
    if (c->IsDestroyed()) return false;
    if (auto* b = ComponentAs<Behaviour>(c)) return b->isActiveAndEnabled();
    return true;
}

// The first component of type I on the object itself.
template <typename I>
I* HandlerOn(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return nullptr;
    // The handler interfaces are not components themselves, hence the dynamic_cast. A disabled
    // handler is passed over, and a later one on the same object can take its place.
    for (const auto& c : go->components())
        if (auto* h = dynamic_cast<I*>(c.get()); h && Usable(c.get())) return h;
    return nullptr;
}

// The object with a handler of type I: the object or the nearest parent.
template <typename I>
GameObject* HandlerObject(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HandlerOn<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Looks the handler up again at the moment of sending, so a null object, or one whose handler was
// disabled or deactivated since it was chosen, gets nothing. One handler per object receives the
// event, even if several implement the interface.
template <typename I, typename F>
void Send(GameObject* go, F&& call) {
    if (I* h = HandlerOn<I>(go)) Engine::Guard("UI event", [&] { call(*h); });
}

// Looks only at the object of the graphic's nearest canvas: a nested canvas needs its own
// raycaster, and one on the parent canvas does not count for it.
bool CanvasTakesRaycasts(const Graphic* g) {
    const Canvas* c = g->canvas();
    if (!c) return false;
    for (const auto& owned : c->gameObject()->components()) {
        const auto* r = ComponentAs<const GraphicRaycaster>(owned.get());
        if (r && !r->IsDestroyed() && r->enabled()) return true;
    }
    return false;
}

// Every filter from the graphic's object up must accept the point; a canvas with its own
// sorting ends the walk (what lies above it does not cover it).
bool FiltersAccept(const Graphic* g, float2 point) {
    // Without any filter the whole walk, with a dynamic_cast per component, is saved for each
    // graphic tested.
    if (ICanvasRaycastFilter::Existing() == 0) return true;
    for (Transform* t = g->gameObject()->transform(); t != nullptr; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (const auto& component : go->components()) {
            if (component->IsDestroyed()) continue;
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component.get());
            if (filter == nullptr) continue;
            if (const auto* behaviour = ComponentAs<const Behaviour>(component.get()); behaviour && !behaviour->enabled())
                continue;
            if (!filter->IsRaycastLocationValid(point, nullptr)) return false;
        }
        // Tested after the object's own components, so a filter sitting on the overriding canvas
        // itself still counts.
        if (const Canvas* c = go->GetComponent<Canvas>(); c && c->overrideSorting()) break;
    }
    return true;
}

void Select(GameObject* go) {
    State& s = S();
    GameObject* old = s.selected.Get();
    if (old == go) return;
    // Stored before the callbacks, so a handler that asks for the current selection already sees
    // the new one. The old object hears of its loss before the new one hears of its gain.
    s.selected = go;
    if (old) Send<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    if (go) Send<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}


// Hands every hit to `take`, topmost first, until it returns false. The point-in-rectangle test
// comes before the walks up the tree: it rejects almost every graphic, and each test only reads.
template <typename F>
void ForEachHit(float2 point, F&& take) {
    // Layouts run before the batches are collected, so that rectangles are tested where they will
    // be drawn.
    LayoutGroup::UpdateAll();
    const auto batches = Canvas::CollectBatches();
    int depth = 0;
    // Counts all graphics first so depth can run downward: batches of 3 and 2 graphics start at 5,
    // the topmost graphic gets 4 and the bottom one 0.
    for (const auto& b : batches) depth += int(b.graphics.size());
    for (auto b = batches.rbegin(); b != batches.rend(); ++b)
        for (auto it = b->graphics.rbegin(); it != b->graphics.rend(); ++it) {
            // Lowered before any test, because rejected graphics must use up their number too for
            // depth to stay the draw position.
            --depth;
            Graphic* g = *it;
            if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
            if (!g->Raycast(point)) continue;
            if (!CanvasTakesRaycasts(g)) continue;
            if (!CanvasGroup::AllowsRaycasts(g->gameObject())) continue;
            if (!FiltersAccept(g, point)) continue;
            // The mask's edges count as inside, and a graphic without a clip passes.
            if (const auto clip = RectMask2D::ClipFor(g->gameObject());
                clip && !(point.x >= clip->x && point.x <= clip->x + clip->width && point.y >= clip->y &&
                          point.y <= clip->y + clip->height))
                continue;
            if (!take(RaycastResult{g, g->gameObject(), b->sortingOrder, depth})) return;
        }
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(float2 point) {
    std::vector<RaycastResult> hits;
    ForEachHit(point, [&](const RaycastResult& hit) {
        hits.push_back(hit);
        return true;
    });
    return hits;
}

bool EventSystem::IsPointOverUI(float2 point) {
    bool over = false;
    ForEachHit(point, [&](const RaycastResult&) {
        over = true;
        // One hit settles the question, so the remaining graphics are not tested.
        return false;
    });
    return over;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    State& s = S();
    // A negative id asks about every pointer on record. Released pointers stay on record with
    // their last position, so they are included.
    if (pointerId >= 0) {
        auto it = s.pointers.find(pointerId);
        return it != s.pointers.end() && IsPointOverUI(it->second.data.position);
    }
    for (const auto& [id, p] : s.pointers)
        if (IsPointOverUI(p.data.position)) return true;
    return false;
}

void EventSystem::PointerDown(int pointerId, float2 position) {
    State& s = S();
    Pointer& p = s.pointers[pointerId];
    // Starts from a blank record, so nothing of an earlier press with this id, such as an
    // unfinished drag, carries over.
    p = Pointer{};
    PointerEventData& d = p.data;
    d.pointerId = pointerId;
    d.position = d.pressPosition = position;
    d.eligibleForClick = true;
    p.down = true;
    const auto hits = RaycastAll(position);
    if (!hits.empty()) d.pointerCurrentRaycast = d.pointerPressRaycast = hits.front();
    GameObject* over = hits.empty() ? nullptr : hits.front().gameObject;
    d.pointerEnter = over;

    // A press elsewhere ends the selection unless it lands on the selected object's tree.
    GameObject* selectTarget = HandlerObject<ISelectHandler>(over);
    if (s.selected && selectTarget != s.selected.Get()) Select(nullptr);

    GameObject* pressed = HandlerObject<IPointerDownHandler>(over);
    if (pressed) Send<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that only handles clicks gets no down event but is still remembered as pressed;
    // the release needs that to send its click.
    if (!pressed) pressed = HandlerObject<IPointerClickHandler>(over);
    // The new selection follows the down event, while the old one was ended before it.
    if (selectTarget) Select(selectTarget);
    p.press = pressed;
    d.pointerPress = pressed;
    GameObject* drag = HandlerObject<IDragHandler>(over);
    p.drag = drag;
    d.pointerDrag = drag;
}

void EventSystem::PointerMove(int pointerId, float2 position) {
    State& s = S();
    // Creates a record for a pointer that was never pressed, which lets a hovering pointer be
    // asked about by position.
    Pointer& p = s.pointers[pointerId];
    PointerEventData& d = p.data;
    d.pointerId = pointerId;
    d.delta = position - d.position;
    d.position = position;
    if (!p.down) return;
    GameObject* drag = p.drag.Get();
    if (!drag) return;
    // Measured from the press position, not the previous move, so small steps add up. With the
    // threshold at 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and starts the
    // drag. The same move then also sends the first OnDrag.
    if (!d.dragging && float2::Distance(d.pressPosition, position) >= s.dragThreshold) {
        d.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A drag taken by another object than the pressed one cancels the press.
        if (p.press && p.press.Get() != drag) {
            // The pressed object gets its up event here, early. Clearing the press afterwards
            // keeps PointerUp from sending it a second one or a click.
            Send<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            p.press = nullptr;
            d.pointerPress = nullptr;
            d.eligibleForClick = false;
        }
    }
    if (d.dragging) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(int pointerId, float2 position) {
    State& s = S();
    auto it = s.pointers.find(pointerId);
    // A release without a matching press is ignored, including a second release in a row.
    if (it == s.pointers.end() || !it->second.down) return;
    Pointer& p = it->second;
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    const auto hits = RaycastAll(position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = hits.empty() ? nullptr : hits.front().gameObject;
    GameObject* pressed = p.press.Get();
    d.pointerPress = pressed;
    if (pressed) Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(over);
    // A click needs the release to resolve to the very object that was pressed; sliding off it
    // before letting go gives only the up event.
    if (pressed && pressed == clickTarget && d.eligibleForClick)
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // The order is up, click, end of drag. The drag fields are cleared only after all three, so
    // each handler can still see that a drag was under way.
    if (d.dragging && p.drag) Send<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    p.down = false;
    p.press = nullptr;
    p.drag = nullptr;
    d.pointerPress = d.pointerDrag = nullptr;
    d.dragging = false;
    d.pointerEnter = over;
}

// Works on event data of its own and leaves the pointer records alone. Only the topmost hit is
// considered: if neither it nor its parents handle scrolling, graphics underneath do not get the
// event.
void EventSystem::Scroll(float2 position, float2 delta) {
    const auto hits = RaycastAll(position);
    if (hits.empty()) return;
    PointerEventData d;
    d.pointerId = -1;
    d.position = position;
    d.delta = delta;
    d.pointerCurrentRaycast = hits.front();
    if (GameObject* target = HandlerObject<IScrollHandler>(hits.front().gameObject))
        Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
}

// Sends no up, end-drag or deselect events, and the drag threshold keeps its value.
void EventSystem::Reset() {
    State& s = S();
    s.pointers.clear();
    s.selected = nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.Get(); }
void EventSystem::SetSelectedGameObject(GameObject* object) { Select(object); }
float EventSystem::pixelDragThreshold() { return S().dragThreshold; }
void EventSystem::pixelDragThreshold(float pixels) { S().dragThreshold = pixels; }

}  // namespace Platform::Ui
