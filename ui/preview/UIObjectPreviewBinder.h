// Feeds an object preview its id from a view model's text property.
#pragma once

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

class ObjectPreview;

class UIObjectPreviewBinder : public Zelt::UI::UIBinderBase {
public:
    Zelt::UI::BindingProperty objectIdBindingProperty;
    ObjectPreview* preview = nullptr;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(Zelt::UI::AViewModel* sender, const Zelt::UI::PropertyChangedEventArgs& e) override;

private:
    void UpdatePreview();
};
