// The text an SDK adapter sends for a boxed value: floats with exactly two decimals in the
// invariant culture (1.5 -> "1.50"), everything else in its default text form ("7", "True",
// dates as "MM/dd/yyyy HH:mm:ss", texts as they are), null as the empty text.
#pragma once

#include <string>

#include "platform/core/OrderedMap.h"
#include "platform/core/Value.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "platform/sdk/AttributionSdk.h"

namespace Zelt::Framework::Services::Analytics {

std::string AdapterValueText(const Platform::Value& value);

// Appends every entry (payload functions are called now). A key already present throws
// DuplicateKeyException; nothing is sent then.
void AppendValues(Platform::OrderedMap<std::string, std::string>& out, const EventData& data);
void AppendValues(Platform::OrderedMap<std::string, std::string>& out, const Payload& payload);
Platform::Sdk::SdkValues ToSdkValues(const Platform::OrderedMap<std::string, std::string>& values);

}  // namespace Zelt::Framework::Services::Analytics
