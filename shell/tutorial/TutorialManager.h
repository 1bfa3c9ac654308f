// Turns every popup opening into the tutorial event "PopupOpened", once start-up has completed.
#pragma once

#include "framework/services/AbstractService.h"
#include "platform/core/Event.h"

class Init;
namespace Zelt::UI {
class UIPopupLayer;
struct PopupEventArgs;
}  // namespace Zelt::UI

class TutorialManager : public Zelt::Framework::Services::AbstractService {
public:
    ~TutorialManager() override;
    void OnInit() override;
    void OnDestroy() override;
    void GameStarted(Init* sender);
    void OnPopupOpened(Zelt::UI::UIPopupLayer* sender, const Zelt::UI::PopupEventArgs& e);

private:
    void Unsubscribe();
    bool startListening = false;
    bool popupListening = false;
};
