/*
 * Keeps the splash progress display in step with its view model: Awake subscribes and draws once,
 * and each property change redraws everything through Refresh. The view model must be assigned
 * before Awake, because nothing subscribes later.
 */
#include "ui/scenes/SplashProgressView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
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
    // Unsubscribes from the model that was subscribed to, even if viewModel has been reassigned
    // since.
    if (listened_ && !listened_->IsDestroyed())
        listened_->RemovePropertyChanged(
            Zelt::UI::AViewModel::PropertyChangedHandler::Bind<&SplashProgressView::OnChanged>(this));
    listened_ = nullptr;
}

void SplashProgressView::OnChanged(Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs&) { Refresh(); }

std::string SplashProgressView::Shortened(const std::string& error) {
    if (error.size() <= MaxErrorBytes) return error;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut backs up to a lead byte.
    // If a three-byte character starts at 479, end moves from 480 to 479 and the character is
    // dropped whole.
    std::size_t end = MaxErrorBytes;
    while (end > 0 && (static_cast<unsigned char>(error[end]) & 0xC0) == 0x80) --end;
    return error.substr(0, end) + "\u2026";
}

void SplashProgressView::Refresh() {
    if (!viewModel) return;
    const bool stopped = !viewModel->Error().empty();
    if (errorPanel) errorPanel->SetActive(stopped);
    if (stopped) {
        if (errorText) errorText->text(Shortened(viewModel->Error()));
        if (viewModel->bar) viewModel->bar->SetActive(false);
        return;
    }
    const double max = viewModel->Max();
    const double current = viewModel->Current();
    // A max of 0 gives an empty bar instead of a division by zero.
    if (fill) fill->fillAmount(max > 0 ? float(std::clamp(current / max, 0.0, 1.0)) : 0.f);
    if (label && !viewModel->Status().empty()) {
        label->text(viewModel->Status());
    } else if (label) {
        const int shown = int(std::floor(current));
        label->text(max > 0 ? "Loading\u2026 " + std::to_string(shown) + " / " + std::to_string(int(max)) : "Loading\u2026");
    }
}
