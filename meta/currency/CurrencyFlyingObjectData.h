// A flying coin of a currency: which currency and how much of it this one coin carries, so the
// counters can hold back what is still in the air.
#pragma once

#include <string>

#include "ui/flying/FlyingObjectData.h"

class CurrencyFlyingObjectData : public FlyingObjectData {
public:
    std::string currencyId;
    float currencyAmount = 0.f;
    float scale = 1.f;
};
