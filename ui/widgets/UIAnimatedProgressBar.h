// A bar that runs through a series of thresholds: each range between two neighbouring
// thresholds fills the bar once. Animated sets cross one whole range in 1 / speed seconds of
// game time, whatever the range's size.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Image;
class Slider;
}  // namespace Platform::Ui

class UIAnimatedProgressBar : public Platform::Behaviour {
public:
    enum class SourceType { Array = 0, Func = 1 };

    struct UIAnimatedProgressBarTarget {
        enum class TargetType { NotSet = 0, Image = 1, Slider = 2 };
        Platform::Ui::Image* image = nullptr;
        Platform::Ui::Slider* slider = nullptr;
        TargetType targetType = TargetType::NotSet;
    };

    // With repeatLast the last step repeats without end; that needs at least two thresholds
    // (ArgumentException otherwise).
    void Initialize(std::vector<float> cumulativeLimits, bool repeatLast);
    void Initialize(std::function<float(int)> getLimitFunc, int maxIndex);

    // The threshold of an index: 0 below the first, the largest float past the last (unless repeating).
    float operator[](int index) const;
    void SetValue(float value, bool animated);
    // The fill within the range the value lies in; leftLimit is the range's lower index.
    float FindPosition(float value, int& leftLimit) const;
    void SetPosition(float value);
    void Update() override;

    Platform::Event<int, int> OnLimitsChanged;      // left, right index
    Platform::Event<float, float> OnValueChanged;   // value within the range, range length

    UIAnimatedProgressBarTarget targetObject;
    float speed = 1;
    SourceType sourceType = SourceType::Array;
    int maxIndex = 0;
    std::vector<float> cumulativeLimits;
    bool repeatLast = false;
    std::function<float(int)> getLimitFunc;
    int currentLeftIndex = 0;
    int currentRightIndex = 1;
    bool isAnimating = false;
    float start = 0, target = 0, currentValue = 0, currentDuration = 0, duration = 0;

private:
    int FirstAbove(float value) const;
    void Show(float position);
};
