/*
 * Forwards the feedback calls to one shared set of replaceable functions, testing each for being
 * empty first, since calling an empty std::function throws.
 */
#include "ui/widgets/ButtonFeedback.h"

namespace {
ButtonFeedback::Hooks& hooks() {
    // Built on first use, so hooks can be set during static initialization too.
    static ButtonFeedback::Hooks h;
    return h;
}
}  // namespace

void ButtonFeedback::SetHooks(Hooks h) { hooks() = std::move(h); }
void ButtonFeedback::ClearHooks() { hooks() = {}; }

bool ButtonFeedback::ServicesReady() { return hooks().ready && hooks().ready(); }

void ButtonFeedback::PlayTap(const std::string& path) {
    if (hooks().playTap) hooks().playTap(path);
}

int ButtonFeedback::SessionIndex() { return hooks().sessionIndex ? hooks().sessionIndex() : 0; }

void ButtonFeedback::SendFtue(const std::string& eventName) {
    if (hooks().sendFtue) hooks().sendFtue(eventName);
}
