// A component that decides, for a point already inside a graphic's rectangle, whether the hit
// counts: the event system asks every enabled filter on the hit graphic's object and its parents
// (up to and including the first canvas that sorts on its own) and drops the hit when one says no.
// Masks with holes (a darkened screen that lets touches through a highlighted spot) are built so.
#pragma once

#include "platform/core/Math.h"

namespace Platform {
class Camera;
}

namespace Platform::Ui {

class ICanvasRaycastFilter {
public:
    ICanvasRaycastFilter() { ++Count(); }
    ICanvasRaycastFilter(const ICanvasRaycastFilter&) { ++Count(); }
    ICanvasRaycastFilter& operator=(const ICanvasRaycastFilter&) = default;
    virtual ~ICanvasRaycastFilter() { --Count(); }
    // screenPoint in screen pixels (y up); eventCamera is null for overlay canvases.
    virtual bool IsRaycastLocationValid(float2 screenPoint, const Camera* eventCamera) const = 0;

    // How many filters exist: while there are none, hit tests skip looking for them.
    static int Existing() { return Count(); }

private:
    static int& Count() {
        static int count = 0;
        return count;
    }
};

}  // namespace Platform::Ui
