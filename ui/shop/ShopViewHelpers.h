// The shared contexts, as the shop's view models reach them.
#pragma once

#include "world/contexts/Contexts.h"

namespace ShopViewHelpers {

inline MetaContext& Meta() { return *Contexts::sharedInstance().meta; }

}  // namespace ShopViewHelpers
