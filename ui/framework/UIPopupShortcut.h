// A typed handle that shows or hides one popup by its id from anywhere. Least form: until the
// popup layer exists, showing activates the scene object named after the id, hiding deactivates it.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"

template <typename T>
class UIPopupShortcut {
public:
    explicit UIPopupShortcut(std::string popupId) : id(std::move(popupId)) {}

    const std::string& ID() const { return id; }
    operator std::string() const { return id; }  // NOLINT: a shortcut stands for its id

    void Show(std::function<T(T)> edit = {}) const {
        (void)edit;
        if (Platform::GameObject* frame = Platform::GameObject::Find(id)) frame->SetActive(true);
    }
    void Hide() const {
        if (Platform::GameObject* frame = Platform::GameObject::Find(id)) frame->SetActive(false);
    }

    std::string id;
};
