/*
 * Redraws a progress bar and its caption on every property change of the splash view model,
 * whichever property it was. Awake subscribes and draws the current state at once; the model it
 * subscribed to is kept in its own field, so OnDestroy unsubscribes from that one even if the
 * public pointer has changed.
 */
#include "ui/screens/SplashProgressView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/startup/SplashScreenViewModel.h"

void SplashProgressView::Awake() {
    if (!viewModel) return;
    viewModel->AddPropertyChanged(Zelt::UI::AViewModel::PropertyChangedHandler::Bind<&SplashProgressView::OnChanged>(this));
    listened_ = viewModel;
    Refresh();
}

void SplashProgressView::OnDestroy() {
    if (listened_ && !listened_->IsDestroyed())
        listened_->RemovePropertyChanged(
            Zelt::UI::AViewModel::PropertyChangedHandler::Bind<&SplashProgressView::OnChanged>(this));
    listened_ = nullptr;
}

void SplashProgressView::OnChanged(Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs&) { Refresh(); }

void SplashProgressView::Refresh() {
    if (!viewModel) return;
    const double max = viewModel->Max();
    const double current = viewModel->Current();
    // A maximum of zero or less gives an empty bar instead of a division; 3 of 12 fills 0.25.
    if (fill) fill->fillAmount(max > 0 ? float(std::clamp(current / max, 0.0, 1.0)) : 0.f);
    if (label && !viewModel->Status().empty()) {
        label->text(viewModel->Status());
    } else if (label) {
        const int shown = int(std::floor(current));
        label->text(max > 0 ? "Loading\u2026 " + std::to_string(shown) + " / " + std::to_string(int(max)) : "Loading\u2026");
    }
}
