#include "ui/widgets/ButtonFeedback.h"

namespace {
ButtonFeedback::Hooks& hooks() {
    static ButtonFeedback::Hooks h;
    return h;
}
}  // namespace

void ButtonFeedback::SetHooks(Hooks h) { hooks() = std::move(h); }
void ButtonFeedback::ClearHooks() { hooks() = {}; }

bool ButtonFeedback::ServicesReady() {
    if (hooks().ready) return hooks().ready();
    return false;
}

void ButtonFeedback::PlayTap(const std::string& path) {
    if (hooks().playTap) hooks().playTap(path);
}

int ButtonFeedback::SessionIndex() {
    if (hooks().sessionIndex) return hooks().sessionIndex();
    return 0;
}

void ButtonFeedback::SendFtue(const std::string& eventName) {
    if (hooks().sendFtue) hooks().sendFtue(eventName);
}
