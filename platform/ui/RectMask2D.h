// Clips the graphics below it to its rectangle, for drawing and for hit tests.
#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/UiKinds.h"

namespace Platform::Ui {

class RectMask2D : public Behaviour {
public:
    RectMask2D() { AddKind(ComponentKind<RectMask2D>::bit); }
    // The screen rectangle an object is clipped to by the enabled masks above it (their
    // intersection, maybe empty); nullopt when no mask clips it. A mask does not clip its own
    // object's graphic.
    static std::optional<Rect> ClipFor(const GameObject* object);

    // The mask leaves what the canvas draws below it (a component destroyed while enabled is
    // disabled first; a disabled one, the first on its object, still hides any other).
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Platform::Ui
