/*
 * Moves the object and sets its zoom, passing each size on to the UI callback even when the object
 * has no camera.
 */
#include "board/views/CameraController.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

std::function<void(float)> CameraController::uiCameraSize;

void CameraController::Init() { camera_ = GetComponent<Platform::Camera>(); }

void CameraController::SetPosition(Platform::float3 position) {
    // Squared lengths are compared, which saves the root: 1e-5 squared is 1e-10.
    if ((transform()->position() - position).sqrMagnitude() < 1e-10f) return;
    transform()->position(position);
}

void CameraController::SetSize(float size) {
    if (camera_) camera_->orthographicSize(size);
    if (uiCameraSize) uiCameraSize(size);
}
