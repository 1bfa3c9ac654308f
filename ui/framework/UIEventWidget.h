// A widget whose appear and disappear steps invoke listener lists set up with the screen.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/UiEvent.h"
#include "ui/framework/IUIWidget.h"

namespace Zelt::UI {

// Passes a frame's widget calls on to listeners, which receive neither the frame nor its record.
// Under UIFrameBase the appear events come before and after the appear transitions, and the
// disappear events likewise around theirs.
class UIEventWidget : public Platform::Behaviour, public IUIWidget {
public:
    Platform::Ui::UiEvent<> onBeforeAppear;
    Platform::Ui::UiEvent<> onAfterAppear;
    Platform::Ui::UiEvent<> onBeforeDisappear;
    Platform::Ui::UiEvent<> onAfterDisappear;

    void OnRegistered(UIBase*) override {}
    // Called on every Show, even of a visible frame, but raises no event.
    void OnPropertiesSet(UIBase*, IUIProperties*) override {}
    void OnBeforeAppear(UIBase*, IUIProperties*) override { onBeforeAppear.Invoke(); }
    void OnAfterAppear(UIBase*, IUIProperties*) override { onAfterAppear.Invoke(); }
    void OnBeforeDisappear(UIBase*, IUIProperties*) override { onBeforeDisappear.Invoke(); }
    void OnAfterDisappear(UIBase*, IUIProperties*) override { onAfterDisappear.Invoke(); }
    void OnUnregistered(UIBase*) override {}
};

}  // namespace Zelt::UI
