// Typed names of frames: show or hide the frame with that id from anywhere, editing the
// layer's clone of its default record as a T.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Exceptions.h"
#include "ui/framework/IUIProperties.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UILayerTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupQueueModule.h"

namespace Zelt::UI {

namespace detail {
// The layer's update for an edit of a T record (the clone itself when there is no edit).
template <typename T>
PropertiesUpdate EditAs(std::function<std::shared_ptr<T>(std::shared_ptr<T>)> edit) {
    return [edit = std::move(edit)](std::shared_ptr<IUIProperties> clone) -> std::shared_ptr<IUIProperties> {
        if (!edit) return clone;
        auto typed = std::dynamic_pointer_cast<T>(clone);
        if (clone && !typed)
            throw Platform::InvalidCastException("Unable to cast object of type '" + clone->ReflectedType().Name() +
                                                 "' to type '" + std::string(Platform::Reflection::TypeName<T>()) + "'.");
        return edit(typed);
    };
}
}  // namespace detail

template <typename T>
class UIPopupShortcut {
public:
    using Edit = std::function<std::shared_ptr<T>(std::shared_ptr<T>)>;
    explicit UIPopupShortcut(std::string frameId) : id(std::move(frameId)) {}

    std::string id;
    const std::string& ID() const { return id; }
    operator const std::string&() const { return id; }  // NOLINT: used where an id is expected

    void Show(Edit edit = {}) const {
        if (auto* control = UIManager::GetModule<UIControlModule>()) control->ShowPopup(id, detail::EditAs<T>(std::move(edit)));
    }
    // Through the UI's popup queue: one already showing is not overwritten, this one opens when
    // it has closed. Shown at once where the UI has no queue.
    void Queue(Edit edit = {}) const {
        if (auto* queue = UIManager::GetModule<UIPopupQueueModule>()) {
            queue->Push(id, detail::EditAs<T>(std::move(edit)));
        } else {
            Show(std::move(edit));
        }
    }
    void Hide() const {
        if (auto* control = UIManager::GetModule<UIControlModule>()) control->HidePopup(id);
    }
};

template <typename T>
class UIPanelShortcut {
public:
    using Edit = std::function<std::shared_ptr<T>(std::shared_ptr<T>)>;
    explicit UIPanelShortcut(std::string frameId) : id(std::move(frameId)) {}

    std::string id;
    const std::string& ID() const { return id; }
    operator const std::string&() const { return id; }  // NOLINT

    void Show(Edit edit = {}) const {
        if (auto* control = UIManager::GetModule<UIControlModule>()) control->ShowPanel(id, detail::EditAs<T>(std::move(edit)));
    }
    void Hide() const {
        if (auto* control = UIManager::GetModule<UIControlModule>()) control->HidePanel(id);
    }
};

}  // namespace Zelt::UI
