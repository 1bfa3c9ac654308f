// A trail as the game logic sees it: the positions its object passed in the last `time`
// seconds of game time while emitting (no trail is drawn).
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace Platform {

class TrailRenderer : public Behaviour {
public:
    float time = 0.5f;
    bool emitting = true;
    float minVertexDistance = 0.1f;

    int positionCount() const { return static_cast<int>(points_.size()); }
    float3 GetPosition(int index) const { return points_.at(static_cast<std::size_t>(index)).position; }
    void Clear() { points_.clear(); }

    void LateUpdate() override;

private:
    struct Point {
        float3 position;
        double born;
    };
    std::vector<Point> points_;
};

}  // namespace Platform
