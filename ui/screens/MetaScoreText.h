// A label that shows the Meta score or high score, as a plain number.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Text;
}

class MetaScoreText : public Platform::Behaviour {
public:
    enum class Source { Score, HighScore };
    Source source = Source::Score;
    Platform::Ui::Text* text = nullptr;
    std::string prefix;

    void OnEnable() override { Refresh(true); }
    void LateUpdate() override { Refresh(false); }

    // The shown value; -1 before anything was shown.
    std::int64_t Shown() const { return shown_; }

private:
    void Refresh(bool force);
    std::int64_t shown_ = -1;
};
