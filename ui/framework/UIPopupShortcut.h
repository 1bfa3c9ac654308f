// Older include path of the frame shortcuts; they live in UIShortcut.h.
#pragma once

#include "ui/framework/UIShortcut.h"

using Zelt::UI::UIPanelShortcut;
using Zelt::UI::UIPopupShortcut;
