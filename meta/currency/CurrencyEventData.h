// Why a currency changed and what the change is about: the "type" and "item_id" of the
// "econ_earn" / "econ_spend" analytics events.
#pragma once

#include <string>

struct CurrencyEventData {
    std::string type;
    std::string itemId;
};
