/*
 * Works out what the canvas groups above an object add up to, through one walk toward the root
 * that each query feeds with its own visitor. Changes that affect drawing mark the transform's
 * content as changed, so a canvas knows to draw again.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Platform::Ui {
namespace {

// Goes nearest group first until a visitor returns false. A disabled group is skipped entirely, so
// its ignoreParentGroups does not end the walk.
template <typename F>
void Walk(const GameObject* object, F&& visit) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            if (g->ignoreParentGroups()) return;
        }
    }
}

}  // namespace

// Canvases keep what they drew while nothing below them changed: a change here is one.
void CanvasGroup::alpha(float a) {
    if (!FrameActivity::Same(alpha_, a)) if (Transform* t = transform()) t->ContentChanged();
    FrameActivity::Assign(alpha_, a);
}

void CanvasGroup::ignoreParentGroups(bool v) {
    if (v != ignoreParentGroups_) if (Transform* t = transform()) t->ContentChanged();
    ignoreParentGroups_ = v;
}

void CanvasGroup::OnDisable() { if (Transform* t = transform()) t->ContentChanged(); }

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1;
    Walk(object, [&](const CanvasGroup& g) {
        // Each factor is clamped by itself: groups at 0.5 and 1.5 give 0.5, not 0.75.
        a *= std::clamp(g.alpha(), 0.f, 1.f);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool ok = true;
    // The assigned value doubles as the continue flag: the first refusal ends the walk, and
    // without groups the answer stays true.
    Walk(object, [&](const CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool ok = true;
    Walk(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

}  // namespace Platform::Ui
