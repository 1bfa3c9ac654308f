// Engine-side control of the clock behind Time (not for game code).
#pragma once

namespace Platform::FrameTime {

void Reset(double realNow);
// Fixes the frame's values from its unscaled delta.
void BeginFrame(float unscaledDelta);
void EndFrame();  // the frame count advances
void SetFixedTime(float t);
bool InFrame();
// The frame number a wait made now counts from: the current frame inside the loop, the one
// before the next frame outside it.
int WaitOriginFrame();

}  // namespace Platform::FrameTime
