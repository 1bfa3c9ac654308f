// One reward line: the object's preview and its configured name.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Text;
}
class ObjectPreview;

class UIRewardNode : public Platform::Behaviour {
public:
    ObjectPreview* preview = nullptr;
    Platform::Ui::Text* title = nullptr;

    // An id without configuration keeps the title as it is.
    void Set(const std::string& objectId);
};
