/*
 * Passes the bound property's text to the ObjectPreview on the same object, once when enabled and
 * again when that property changes. Without a preview or a text value, the preview keeps its
 * previous id.
 */
#include "ui/preview/UIObjectPreviewBinder.h"

#include <string>

#include "ui/preview/ObjectPreview.h"

void UIObjectPreviewBinder::OnEnable() {
    UIBinderBase::OnEnable();
    preview = GetComponent<ObjectPreview>();
    UpdatePreview();
}

void UIObjectPreviewBinder::ViewModelBaseOnPropertyChanged(Zelt::UI::AViewModel*,
                                                           const Zelt::UI::PropertyChangedEventArgs& e) {
    if (e.PropertyName == objectIdBindingProperty.name) UpdatePreview();
}

void UIObjectPreviewBinder::UpdatePreview() {
    const Platform::Value value = objectIdBindingProperty.GetPropertyValue(viewModelBase);
    std::string id;
    if (preview && value.TryAs(id)) preview->ObjectID(id);
}
