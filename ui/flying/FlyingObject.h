// Base of the flight behaviours, over the class of record they fly (FlyingObjectData or a class
// derived from it). StartFlying shows the instance, runs Fly and hides the instance again.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/IFlyingObject.h"

template <typename T>
class FlyingObject : public Platform::Behaviour, public IFlyingObject {
public:
    // Listeners set on the template, told at arrival before anyone else.
    Platform::Event<> reached;

    // A record of another class than T is a cast error.
    Platform::Routine StartFlying(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override {
        auto typed = std::dynamic_pointer_cast<T>(data);
        if (!typed)
            throw Platform::InvalidCastException("The flight record of \"" + data->assetPath +
                                                 "\" is not of the class its template flies.");
        return Run(std::move(typed), std::move(onReached));
    }

protected:
    // Moves the instance and calls onReached once, at the end of the motion.
    virtual Platform::Routine Fly(std::shared_ptr<T> data, std::function<void()> onReached) = 0;

private:
    Platform::Routine Run(std::shared_ptr<T> data, std::function<void()> onReached) {
        gameObject()->SetActive(true);
        std::function<void()> arrival = [this, data, onReached] {
            reached.Invoke();
            if (onReached) onReached();
            if (data->onReached) data->onReached();
        };
        co_await Fly(data, arrival);
        gameObject()->SetActive(false);
    }
};
