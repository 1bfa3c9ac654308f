/*
 * Places children in a row or column and fits rectangles to their content. Enabled groups and
 * fitters enter live lists, from which UpdateAll takes those under a drawn canvas; it runs the
 * fitters deepest first, then the groups from the top down. Preferred sizes are gathered
 * recursively from the children upwards, while Apply writes anchors, sizes and positions
 * downwards. Measuring and placing use the same child filter, so both see the same run.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/LiveObjects.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::Ui {
namespace {

// The result keeps sibling order, which is the order along the run. Inactive children and those
// whose enabled LayoutElement opts out take up neither room nor spacing.
std::vector<RectTransform*> LaidOutChildren(const Transform* t) {
    std::vector<RectTransform*> out;
    for (Transform* c : t->children()) {
        auto* rt = ComponentAs<RectTransform>(c);
        if (!rt || !c->gameObject()->activeSelf()) continue;
        if (const auto* e = c->gameObject()->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

}  // namespace

// A group outranks a text on the same object, and with neither the current size stands. An enabled
// LayoutElement then overrides each axis by itself, a negative value meaning unset: 100 and -1
// replace the width only.
float2 LayoutGroup::PreferredSizeOf(const RectTransform& rt) {
    const GameObject* go = rt.gameObject();
    float2 size{rt.rect().width, rt.rect().height};
    if (const auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) {
        size = g->PreferredSize();
    } else if (auto* text = go->GetComponent<Text>(); text && text->enabled()) {
        size = {text->preferredWidth(), text->preferredHeight()};
    }
    if (const auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

// Sizes add up along the run and the largest counts across it. A row of widths 40 and 60 with
// spacing 10 and 5 of padding on each side prefers 40 + 60 + 10 + 10 = 120. Children the group
// does not control count with their actual size.
float2 LayoutGroup::PreferredSize() const {
    const auto children = LaidOutChildren(transform());
    float main = 0, cross = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const float2 p = PreferredSizeOf(*children[i]);
        const float2 actual{children[i]->rect().width, children[i]->rect().height};
        const float2 s{childControlWidth ? p.x : actual.x, childControlHeight ? p.y : actual.y};
        main += IsVertical() ? s.y : s.x;
        cross = std::max(cross, IsVertical() ? s.x : s.y);
        if (i > 0) main += spacing;
    }
    if (IsVertical()) return {cross + padding.left + padding.right, main + padding.top + padding.bottom};
    return {main + padding.left + padding.right, cross + padding.top + padding.bottom};
}

void LayoutGroup::Apply() {
    auto* self = ComponentAs<RectTransform>(transform());
    if (!self) return;
    const Rect r = self->rect();
    const bool vertical = IsVertical();
    const auto children = LaidOutChildren(transform());
    const float availW = r.width - padding.left - padding.right;
    const float availH = r.height - padding.top - padding.bottom;
    // Sizes first, then the run's extent for the alignment along it.
    std::vector<float2> sizes;
    float run = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        const float2 p = PreferredSizeOf(*c);
        float2 s{c->rect().width, c->rect().height};
        // Force-expand stretches a controlled child only across the run: the width in a column,
        // the height in a row. Along the run the preferred size is used.
        if (childControlWidth) s.x = (!vertical || !childForceExpandWidth) ? p.x : availW;
        if (childControlHeight) s.y = (vertical || !childForceExpandHeight) ? p.y : availH;
        if (vertical && childControlWidth && childForceExpandWidth) s.x = availW;
        if (!vertical && childControlHeight && childForceExpandHeight) s.y = availH;
        sizes.push_back(s);
        run += vertical ? s.y : s.x;
        if (i > 0) run += spacing;
    }
    // The alignment is read as a cell of a 3 by 3 grid, row by row from the top left: 5 gives
    // column 2 and row 1, the right edge at half height.
    const int col = int(childAlignment) % 3, row = int(childAlignment) / 3;
    // Space left over along the run is shared by the alignment: 100 available, a run of 60 and a
    // centred column start 20 past the padding. When the children do not fit, the extra is 0 and
    // they overflow at the far end.
    const float extraMain = std::max(0.f, (vertical ? availH : availW) - run);
    const float mainAlign = vertical ? row * 0.5f : col * 0.5f;
    float pos = (vertical ? padding.top : padding.left) + extraMain * mainAlign;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        const float2 s = sizes[i];
        // Children are anchored to the group's top-left corner; uncontrolled ones keep their size.
        c->anchorMin({0, 1});
        c->anchorMax({0, 1});
        c->sizeDelta(s);
        float x, y;  // top-left corner from the group's top-left, y down
        if (vertical) {
            const float extra = std::max(0.f, availW - s.x);
            x = padding.left + extra * col * 0.5f;
            y = pos;
            pos += s.y + spacing;
        } else {
            const float extra = std::max(0.f, availH - s.y);
            x = pos;
            y = padding.top + extra * row * 0.5f;
            pos += s.x + spacing;
        }
        const float2 pv = c->pivot();
        // Turns the top-left corner into the pivot's position, with y up from the group's top. A
        // 40 by 20 child at x 10, y 5 with a centred pivot goes to (30, -15).
        c->anchoredPosition({x + pv.x * s.x, -y - (1 - pv.y) * s.y});
    }
}

void ContentSizeFitter::Apply() {
    auto* rt = ComponentAs<RectTransform>(transform());
    if (!rt) return;
    // A fitter measures its own content, not the preferred size set on itself by an element.
    float2 p{rt->rect().width, rt->rect().height};
    // With neither an enabled group nor an enabled text, p stays the current size and nothing is
    // written below.
    if (const auto* g = GetComponent<LayoutGroup>(); g && g->enabled()) p = g->PreferredSize();
    else if (auto* text = GetComponent<Text>(); text && text->enabled()) p = {text->preferredWidth(), text->preferredHeight()};
    // Written only when it differs, so a settled layout leaves the rectangle untouched on each
    // pass.
    if (horizontalFit == FitMode::PreferredSize && rt->rect().width != p.x)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, p.x);
    if (verticalFit == FitMode::PreferredSize && rt->rect().height != p.y)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, p.y);
}

// Layout runs before every draw and hit test: the enabled groups and fitters are kept as they
// come and go instead of searched for in every canvas each time.
void LayoutGroup::OnEnable() { LiveObjects<LayoutGroup>().push_back(this); }
// Has to match OnEnable, since UpdateAll dereferences every pointer in the list.
void LayoutGroup::OnDisable() { std::erase(LiveObjects<LayoutGroup>(), this); }
void ContentSizeFitter::OnEnable() { LiveObjects<ContentSizeFitter>().push_back(this); }
void ContentSizeFitter::OnDisable() { std::erase(LiveObjects<ContentSizeFitter>(), this); }

namespace {

// Laid out only under a root canvas that is drawn: the topmost canvas above (or on) the object
// is active and enabled.
bool UnderDrawnCanvas(const Behaviour* b) {
    const Canvas* top = nullptr;
    // The walk does not stop at the first canvas: each one higher up replaces the last, leaving
    // the topmost.
    for (const Transform* t = b->transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) top = c;
    if (!top) return false;
    // Looks at all canvas components on that object, as the one GetComponent returned may be
    // disabled or destroyed while another still draws.
    for (const auto& c : top->gameObject()->components())
        if (const auto* canvas = ComponentAs<const Canvas>(c.get()); canvas && !canvas->IsDestroyed() && canvas->isActiveAndEnabled())
            return true;
    return false;
}

template <typename T>
void Drawn(std::vector<std::pair<int, T*>>& out) {
    // The depth is stored beside each pointer, so sorting does not climb the tree for every
    // comparison.
    out.clear();
    for (T* b : LiveObjects<T>())
        if (!b->IsDestroyed() && b->isActiveAndEnabled() && UnderDrawnCanvas(b)) out.emplace_back(Depth(b->transform()), b);
}

}  // namespace

void LayoutGroup::UpdateAll() {
    Canvas::UpdateRootCanvases();
    std::vector<std::pair<int, ContentSizeFitter*>> fitters;
    std::vector<std::pair<int, LayoutGroup*>> groups;
    Drawn(fitters);
    Drawn(groups);
    if (fitters.empty() && groups.empty()) return;
    // Deepest first, so an inner fitter has set its size before an outer one measures it. Equal
    // depths keep the order in which they were enabled.
    std::stable_sort(fitters.begin(), fitters.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Parents first: a group's Apply sets the size of a nested group, which that one then reads as
    // its own available space.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Fitters come before groups because a group places its children using sizes the fitters may
    // have just changed.
    for (const auto& [depth, fitter] : fitters) fitter->Apply();
    for (const auto& [depth, group] : groups) group->Apply();
}

}  // namespace Platform::Ui
