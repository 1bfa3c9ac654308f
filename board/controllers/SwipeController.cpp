/*
 * Turns touches into moves. Pressing a finger records the start position and frame in the session
 * data; lifting it measures the distance and queues a command if Classify recognises a swipe.
 * Execute takes one command per pass, stores its direction and sets MOVE_CHECK. Both the press and
 * lift handlers and Execute do nothing outside READY, so a swipe finished during a move is
 * dropped.
 */
#include "board/controllers/SwipeController.h"

#include <cmath>

#include "board/controllers/InputUtils.h"
#include "board/record/SessionData.h"
#include "platform/engine/Time.h"
#include "platform/touch/TouchInput.h"

using Platform::Touch::TouchInput;

SwipeController::SwipeController(std::shared_ptr<SessionData> data) : sessionData_(std::move(data)) {
    // The events keep a pointer to this object, so each subscription needs its counterpart in
    // Unsubscribe.
    TouchInput::onFingerDown().Add<&SwipeController::OnFingerDown>(this);
    TouchInput::onFingerUpdate().Add<&SwipeController::OnFingerUpdate>(this);
    TouchInput::onFingerUp().Add<&SwipeController::OnFingerUp>(this);
    TouchInput::onGesture().Add<&SwipeController::OnGesture>(this);
    subscribed_ = true;
}

SwipeController::~SwipeController() { Unsubscribe(); }

void SwipeController::Destroy() { Unsubscribe(); }

void SwipeController::Unsubscribe() {
    // Lets Destroy and the destructor both call this; the second call does nothing.
    if (!subscribed_) return;
    TouchInput::onFingerDown().Remove<&SwipeController::OnFingerDown>(this);
    TouchInput::onFingerUpdate().Remove<&SwipeController::OnFingerUpdate>(this);
    TouchInput::onFingerUp().Remove<&SwipeController::OnFingerUp>(this);
    TouchInput::onGesture().Remove<&SwipeController::OnGesture>(this);
    subscribed_ = false;
}

bool SwipeController::Ready() const { return sessionData_ && sessionData_->GetState() == SessionState::READY; }

void SwipeController::OnFingerDown(Platform::Touch::Finger* finger) {
    if (!Ready()) return;
    if (!sessionData_->currentFinger) sessionData_->currentFinger = finger;
    sessionData_->inputStartPos = finger->screenPosition;
    sessionData_->inputLastPos = finger->screenPosition;
    // Times are frame numbers, not seconds, so the swipe's length is a count of frames.
    sessionData_->inputStartTime = static_cast<float>(Platform::Time::frameCount());
}

void SwipeController::OnFingerUp(Platform::Touch::Finger* finger) {
    if (!Ready()) return;
    sessionData_->currentFinger = nullptr;
    sessionData_->inputLastPos = finger->screenPosition;
    sessionData_->inputEndTime = static_cast<float>(Platform::Time::frameCount());
    const Platform::float2 raw = sessionData_->inputLastPos - sessionData_->inputStartPos;
    // Scaled before classification, so the distance threshold means the same share of the screen
    // at every resolution.
    const Platform::float3 diff = InputUtils::AdjustDiff({raw.x, raw.y, 0});
    const auto command =
        Classify({diff.x, diff.y}, sessionData_->inputEndTime - sessionData_->inputStartTime);
    if (command) inputCommands.emplace_back(*command, 0);
}

// A swipe has to be fast enough, longer than the threshold and clearly along one axis. An exact
// diagonal such as (300, 300) gives nothing, because neither axis is larger. Positive y is up.
std::optional<std::string> SwipeController::Classify(Platform::float2 diff, float frames) {
    const float ax = std::fabs(diff.x), ay = std::fabs(diff.y);
    if (frames >= FrameThreshold) return std::nullopt;
    if (diff.y < -DistanceThreshold && ay > ax) return "swipe_down";
    if (diff.x > DistanceThreshold && ax > ay) return "swipe_right";
    if (diff.x < -DistanceThreshold && ax > ay) return "swipe_left";
    if (diff.y > DistanceThreshold && ay > ax) return "swipe_up";
    return std::nullopt;
}

std::optional<MoveDirection> SwipeController::Direction(const std::string& command) {
    if (command == "swipe_up") return MoveDirection::UP;
    if (command == "swipe_down") return MoveDirection::DOWN;
    if (command == "swipe_left") return MoveDirection::LEFT;
    if (command == "swipe_right") return MoveDirection::RIGHT;
    return std::nullopt;
}

void SwipeController::Execute() {
    if (!Ready() || inputCommands.empty()) return;
    const std::string command = inputCommands.front().first;
    // Removed before it is translated, so an unknown command is discarded and cannot block the
    // queue.
    inputCommands.pop_front();
    const auto direction = Direction(command);
    if (!direction) return;
    // Set before the state, because MoveBlocksController reads the direction as soon as it sees
    // MOVE_CHECK.
    sessionData_->lastMoveDirection = *direction;
    sessionData_->SetState(SessionState::MOVE_CHECK);
}
