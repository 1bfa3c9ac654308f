/*
 * Maps a value to the range of thresholds around it and shows how far it has come through that
 * range. SetValue either jumps or sets up a run that Update advances each frame; both end in
 * SetPosition, which draws the fill and raises the events. The thresholds come from an array or a
 * function, so one of the Initialize overloads has to run before values are set.
 */
#include "ui/widgets/UIAnimatedProgressBar.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

void UIAnimatedProgressBar::Initialize(std::vector<float> limits, bool repeat) {
    // Checked before any field changes, so a rejected call leaves the earlier setup in place.
    if (repeat && limits.size() < 2)
        throw Platform::ArgumentException("A repeating progress bar needs at least two thresholds to repeat the last step.");
    cumulativeLimits = std::move(limits);
    repeatLast = repeat;
    sourceType = SourceType::Array;
    maxIndex = repeat ? INT_MAX : static_cast<int>(cumulativeLimits.size());
}

// The function must also answer index -1: FindPosition asks for it as the lower end when the value
// lies below threshold 0.
void UIAnimatedProgressBar::Initialize(std::function<float(int)> limitFunc, int max) {
    getLimitFunc = std::move(limitFunc);
    maxIndex = max;
    sourceType = SourceType::Func;
}

float UIAnimatedProgressBar::operator[](int index) const {
    switch (sourceType) {
        case SourceType::Func:
            return getLimitFunc ? getLimitFunc(index) : 0.f;
        case SourceType::Array: {
            const int length = static_cast<int>(cumulativeLimits.size());
            if (index < 0) return 0.f;
            if (index < length) return cumulativeLimits[static_cast<std::size_t>(index)];
            if (!repeatLast || length < 2) return FLT_MAX;
            const float last = cumulativeLimits[static_cast<std::size_t>(length - 1)];
            const float previous = cumulativeLimits[static_cast<std::size_t>(length - 2)];
            // Thresholds 10, 20, 35 go on in steps of 15: index 3 gives 50 and index 4 gives 65.
            return last + (last - previous) * static_cast<float>(index - length + 1);
        }
    }
    throw Platform::InvalidOperationException("Animated progressbar is not initialized");
}

// The first index whose threshold is strictly greater than the value, or maxIndex when there is
// none. With 10, 20, 35 the value 20 gives 2, so a threshold just reached already counts towards
// the next range.
int UIAnimatedProgressBar::FirstAbove(float value) const {
    const int length = static_cast<int>(cumulativeLimits.size());
    if (sourceType == SourceType::Array && repeatLast && length >= 2) {
        // Past the array the thresholds grow by one fixed step: solve for the index instead of
        // walking up to two billion of them.
        for (int i = 0; i < length; ++i)
            if ((*this)[i] > value) return i;
        const float last = cumulativeLimits[static_cast<std::size_t>(length - 1)];
        const float step = last - cumulativeLimits[static_cast<std::size_t>(length - 2)];
        // Steps that do not grow never pass a value the array has not passed. The negated test
        // also catches a NaN step.
        if (!(step > 0.f) || !std::isfinite(value)) return maxIndex;
        // For 70 with thresholds 10, 20, 35: floor(35 / 15) + 1 = 3, so the index is 2 + 3 = 5,
        // whose threshold is 80, while index 4 has 65.
        const double k = std::floor((static_cast<double>(value) - last) / step) + 1.0;
        // Must come before the cast below: a double too large for int has no defined conversion.
        if (k >= static_cast<double>(maxIndex - length)) return maxIndex;
        int i = length - 1 + static_cast<int>(std::max(1.0, k));
        // Float rounding may put the solved index one off either way.
        while (i > length && (*this)[i - 1] > value) --i;
        while (i < maxIndex && !((*this)[i] > value)) ++i;
        return i;
    }
    for (int i = 0; i < maxIndex; ++i)
        if ((*this)[i] > value) return i;
    return maxIndex;
}

float UIAnimatedProgressBar::FindPosition(float value, int& leftLimit) const {
    // The last range has no successor, so a value at the final threshold stays in it: 35 in 10,
    // 20, 35 gives (35 - 20) / 15 = 1, a full bar.
    const int i = std::min(FirstAbove(value), maxIndex - 1);
    leftLimit = i - 1;
    const float lo = (*this)[i - 1];
    const float range = (*this)[i] - lo;
    // Equal neighbours would divide by zero; such a range is either full or empty.
    if (!(range > 0.f)) return value >= (*this)[i] ? 1.f : 0.f;
    return (value - lo) / range;
}

void UIAnimatedProgressBar::SetPosition(float value) {
    int left = 0;
    const float p = FindPosition(value, left);
    Show(p);
    const float lo = (*this)[left];
    const float hi = (*this)[left + 1];
    // Raised on every call, before OnLimitsChanged, which follows only when the range differs from
    // the stored one.
    OnValueChanged(value - lo, hi - lo);
    if (left != currentLeftIndex) {
        // Stored before the event, so handlers that read the indices find the new range.
        currentLeftIndex = left;
        currentRightIndex = left + 1;
        OnLimitsChanged(left, left + 1);
    }
}

void UIAnimatedProgressBar::SetValue(float value, bool animated) {
    if (!animated) {
        isAnimating = false;
        currentDuration = 0;
        start = target = currentValue = value;
        SetPosition(value);
        return;
    }
    target = value;
    // A new animated set during a run carries on from the value shown at that moment.
    start = currentValue;
    currentDuration = 0;
    // Despite its name this is a distance in value units, as is currentDuration, and not a time.
    duration = std::fabs(value - currentValue);
    isAnimating = true;
}

void UIAnimatedProgressBar::Update() {
    if (!isAnimating) return;
    // Progress is measured by the width of the range shown last. Between 20 and 35 at speed 1 it
    // grows by 15 a second, so half a second covers 7.5 and shows 27.5.
    currentDuration += Platform::Time::deltaTime() *
                       std::fabs((*this)[currentRightIndex] - (*this)[currentLeftIndex]) * speed;
    // An animated set to the value already shown has nothing to cross.
    const float done = duration > 0.f ? currentDuration / duration : 1.f;
    currentValue = start + (target - start) * std::min(done, 1.f);
    if (done >= 1.f) {
        // Ends on the exact target, free of rounding from the interpolation.
        currentValue = target;
        isAnimating = false;
    }
    SetPosition(currentValue);
}

void UIAnimatedProgressBar::Show(float position) {
    using Type = UIAnimatedProgressBarTarget::TargetType;
    // Settled on the first draw and then kept; a slider wins over an image when both are set.
    if (targetObject.targetType == Type::NotSet) {
        if (targetObject.slider) {
            targetObject.targetType = Type::Slider;
        } else if (targetObject.image) {
            targetObject.targetType = Type::Image;
        } else {
            Platform::Log::Error("Target not set!");
            return;
        }
    }
    switch (targetObject.targetType) {
        case Type::Slider:
            if (targetObject.slider) targetObject.slider->value(position);
            return;
        case Type::Image:
            if (targetObject.image) targetObject.image->fillAmount(position);
            return;
        case Type::NotSet:
            break;
    }
    throw Platform::InvalidOperationException("Invalid target type!");
}
