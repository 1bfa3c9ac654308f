// Checks of the currency configuration as it is read.
#pragma once

struct CurrencyConfigHooks {
    // A recharge duration that is not above 0 is refused (the file's entry is named).
    static void Register();
};
