/*
 * Fills the list with one row per reward entry, shows the matching chest and title, and then waits
 * for a tap or opens at once. Opening plays the chest's clip, whose event leads to AnimateObjects,
 * and that sends the row contents from the chest to their places. Closing first collects each row,
 * and once the popup is gone clears the list and calls the record's onClose. The subscription to
 * the chest's event belongs to one showing, so chestKey and subscribedChest have to change
 * together.
 */
#include "ui/screens/RewardPopup.h"

#include "framework/pools/ListController.h"
#include "meta/rewards/RewardViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/RewardChestAnimation.h"

using Platform::GameObject;
using Platform::Tweening::Tweens;

namespace {

// A row's first child is the part that moves and scales, while the row itself keeps its place in
// the list. A missing or childless row gives null, which callers have to skip.
Platform::Transform* Content(GameObject* row) {
    return row && row->transform()->childCount() > 0 ? row->transform()->GetChild(0) : nullptr;
}

void FadeHint(Platform::Ui::CanvasGroup* hint, float to) {
    if (!hint) return;
    // A fade still running would go on writing alpha over the new value, so it is stopped first.
    // Zero is then set at once, and only a positive target is faded to.
    Tweens::Kill(hint);
    if (to <= 0) {
        hint->alpha(0);
        return;
    }
    Tweens::Fade(hint, to, RewardPopup::HintFade);
}

}  // namespace

void RewardPopup::OnInitialized() {
    chests = gameObject()->GetComponentsInChildren<RewardChestAnimation>(true);
}

void RewardPopup::Unsubscribe() {
    // The key only means something to the chest that issued it. Clearing the reference afterwards
    // turns a repeated call into a no-op, so both appearing and disappearing can call this.
    if (subscribedChest) subscribedChest->OnAnimateObjects.Remove(chestKey);
    subscribedChest = nullptr;
}

void RewardPopup::OnBeforeAppear() {
    const auto record = Properties();
    // The last showing is undone before the record is tested, so a null record leaves no chest, no
    // hints and no rows.
    Unsubscribe();
    currentChest = nullptr;
    for (RewardChestAnimation* chest : chests) chest->gameObject()->SetActive(false);
    FadeHint(tapToOpenText, 0);
    FadeHint(tapToClaimText, 0);
    isOpened = false;
    if (listController) listController->ClearList();
    if (!record) return;

    if (!record->chestVisual.empty()) {
        if (!record->autoOpen) FadeHint(tapToOpenText, 1);
        for (RewardChestAnimation* chest : chests) {
            if (chest->ID() == record->chestVisual) {
                chest->gameObject()->SetActive(true);
                currentChest = chest;
                chest->Appear();
            }
        }
        // No chest has the id asked for, so the first one named "default" stands in.
        if (!currentChest) {
            for (RewardChestAnimation* chest : chests) {
                if (chest->ID() != "default") continue;
                chest->gameObject()->SetActive(true);
                currentChest = chest;
                chest->Appear();
                break;
            }
        }
        // Neither the chest asked for nor a "default" one: the popup shows without a chest.
        if (currentChest) {
            chestKey = currentChest->OnAnimateObjects.Add([this] { AnimateObjects(); });
            subscribedChest = currentChest;
        }
    }

    // An id that matches no title hides them all.
    for (const TitleData& title : titles)
        if (title.go) title.go->SetActive(title.id == record->titleVisual);

    // The entry is captured by value, so the row's callback does not depend on the record or on
    // the temporary pair made for each currency below. Contents start hidden until AnimateObjects
    // brings them out.
    auto addEntry = [this](const RewardViewModel::Entry& entry) {
        if (!listController) return;
        listController->AddElement()
            .OnCreate([entry](GameObject* row) {
                if (!row) return;
                if (auto* viewModel = row->GetComponentInChildren<RewardViewModel>(true))
                    viewModel->Initialize(entry.first, entry.second);
                if (Platform::Transform* content = Content(row)) content->gameObject()->SetActive(false);
            })
            .OnDestroy([](GameObject* row) {
                if (!row) return;
                if (auto* viewModel = row->GetComponentInChildren<RewardViewModel>(true)) viewModel->Destroy();
            });
    };
    if (record->items)
        for (const auto& entry : *record->items) addEntry(entry);
    if (record->currencies)
        for (const auto& [id, entry] : *record->currencies) addEntry({id, entry});

    // With a chest, the open clip's event calls AnimateObjects; without one there is no event to
    // wait for, so it is called directly. As isOpened is already true, the next tap closes the
    // popup.
    if (record->autoOpen) {
        isOpened = true;
        FadeHint(tapToOpenText, 0);
        if (!currentChest) AnimateObjects();
        else currentChest->Open();
    }
}

void RewardPopup::ClosePopup() {
    if (isOpened) {
        Close();
        return;
    }
    if (currentChest) currentChest->Open();
    isOpened = true;
    FadeHint(tapToOpenText, 0);
}

void RewardPopup::AnimateObjects() {
    if (!listController) return;
    auto* listRect = dynamic_cast<Platform::Ui::RectTransform*>(listController->transform());
    if (listRect) listRect->anchoredPosition(currentChest ? ListWithChest : ListWithoutChest);
    // Rows take their places before the contents are sent out to them.
    Platform::Ui::Canvas::ForceUpdateCanvases();
    // The start point falls back to the popup's own position when there is no chest or it has no
    // spawn point.
    const Platform::float3 spawn =
        currentChest && currentChest->SpawnPoint() ? currentChest->SpawnPoint()->position() : transform()->position();
    for (int i = 0; i < listController->Length(); ++i) {
        Platform::Transform* content = Content(listController->Item(i).Go());
        if (!content) continue;
        content->position(spawn);
        content->localScale({0, 0, 1});
        content->gameObject()->SetActive(false);
        // Each row starts EntryInterval after the one before: row 3 waits 3 * 0.1 = 0.3, and its
        // move of 0.2 ends at 0.5. The target of local zero is the content's place within its row.
        const float delay = static_cast<float>(i) * EntryInterval;
        GameObject* contentObject = content->gameObject();
        Tweens::LocalMove(content, {0, 0, 0}, EntryDuration)
            ->SetDelay(delay)
            ->OnStart([contentObject] { contentObject->SetActive(true); });
        Tweens::Scale(content, {1, 1, 1}, EntryDuration)->SetDelay(delay);
    }
    // Set to zero first, so the fade runs up from hidden even if the hint was already showing.
    FadeHint(tapToClaimText, 0);
    FadeHint(tapToClaimText, 1);
}

void RewardPopup::OnBeforeDisappear() {
    Unsubscribe();
    if (!listController) return;
    // Collect needs the rows, so it has to run here, before OnAfterDisappear clears the list.
    for (int i = 0; i < listController->Length(); ++i) {
        GameObject* row = listController->Item(i).Go();
        if (!row) continue;
        if (auto* viewModel = row->GetComponentInChildren<RewardViewModel>(true)) viewModel->Collect();
    }
}

void RewardPopup::OnAfterDisappear() {
    if (listController) listController->ClearList();
    const auto record = Properties();
    if (record && record->onClose) record->onClose();
}
