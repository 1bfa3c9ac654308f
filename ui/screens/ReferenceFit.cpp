/*
 * Sets the canvas scaler to match width or height, whichever keeps the whole reference layout on
 * screen.
 */
#include "ui/screens/ReferenceFit.h"

#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"

void ReferenceFit::Apply() {
    auto* scaler = GetComponent<Platform::Ui::CanvasScaler>();
    const float w = float(Platform::Screen::width());
    const float h = float(Platform::Screen::height());
    if (!scaler || w <= 0 || h <= 0) return;
    const Platform::float2 ref = scaler->referenceResolution();
    // With a 720 x 1280 reference (0.56), 1080 x 2400 (0.45) gives 0, width.
    const float match = w / h < ref.x / ref.y ? 0.f : 1.f;
    if (scaler->matchWidthOrHeight() != match) scaler->matchWidthOrHeight(match);
}
