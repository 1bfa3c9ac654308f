/*
 * Rescales pixel distances per axis: 270 across a 540-wide screen becomes 540.
 */
#include "board/session/InputUtils.h"

#include "platform/engine/Screen.h"

Platform::float3 InputUtils::AdjustDiff(Platform::float3 diff) {
    return {diff.x * ReferenceWidth / static_cast<float>(Platform::Screen::width()),
            diff.y * ReferenceHeight / static_cast<float>(Platform::Screen::height()), 0};
}
