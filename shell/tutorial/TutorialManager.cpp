/*
 * Attaches in two stages: init waits for the end of start-up, and that callback begins listening
 * for popups, whose ids go on as tutorial events. Two flags record which handlers are attached, so
 * teardown removes just those.
 */
#include "shell/tutorial/TutorialManager.h"

#include "shell/services/StartupEvents.h"
#include "shell/tutorial/TutorialEvents.h"
#include "ui/framework/UIPopupLayer.h"

using Zelt::Framework::Services::ServiceStatus;
using Zelt::UI::UIPopupLayer;

TutorialManager::~TutorialManager() { Unsubscribe(); }

void TutorialManager::OnInit() {
    StartupEvents::InitializationCompleted().Add<&TutorialManager::GameStarted>(this);
    startListening = true;
    Status = ServiceStatus::INITIALIZED;
}

void TutorialManager::OnDestroy() {
    Unsubscribe();
    Status = ServiceStatus::DESTROYED;
}

// Runs from both OnDestroy and the destructor; clearing the flags makes the second call do
// nothing.
void TutorialManager::Unsubscribe() {
    if (startListening) StartupEvents::InitializationCompleted().Remove<&TutorialManager::GameStarted>(this);
    if (popupListening) UIPopupLayer::OnPopupOpen.Remove<&TutorialManager::OnPopupOpened>(this);
    startListening = popupListening = false;
}

void TutorialManager::GameStarted(Init*) {
    if (popupListening) return;  // one subscription, however often start-up completes
    UIPopupLayer::OnPopupOpen.Add<&TutorialManager::OnPopupOpened>(this);
    popupListening = true;
}

void TutorialManager::OnPopupOpened(UIPopupLayer*, const Zelt::UI::PopupEventArgs& e) {
    TutorialEvents::PopupOpened.SendEvent(PopupOpenedTutorialEventData(e.popupId));
}
