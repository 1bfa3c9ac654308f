// The board's input behaviour on "_Game" (least form: reads no touches yet).
#pragma once

#include "platform/engine/Behaviour.h"

class InputController : public Platform::Behaviour {};
