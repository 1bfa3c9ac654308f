// Alpha and input switches for a subtree. Alphas multiply down the tree; a group with
// ignoreParentGroups stops the walk upward.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameActivity.h"
#include "platform/ui/UiKinds.h"

namespace Platform::Ui {

class CanvasGroup : public Behaviour {
public:
    CanvasGroup() { AddKind(ComponentKind<CanvasGroup>::bit); }
    // Kept as set (an overshooting fade may pass values outside [0, 1]); drawing clamps it.
    float alpha() const { return alpha_; }
    void alpha(float a);
    bool interactable() const { return interactable_; }
    void interactable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void ignoreParentGroups(bool v);

    // The group's alpha leaves what the canvas draws below it (a component destroyed while
    // enabled is disabled first).
    void OnDisable() override;

    // What the enabled groups above (and on) an object say.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Platform::Ui
