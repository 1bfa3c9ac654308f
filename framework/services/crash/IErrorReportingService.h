#pragma once

#include <exception>
#include <string>

#include "platform/core/OrderedMap.h"
#include "platform/core/Value.h"

namespace Zelt::Framework::Services::Crash {

// Custom keys sent along with a log line or an exception; null means none.
using ErrorKeys = Platform::OrderedMap<std::string, Platform::Value>;

class IErrorReportingService {
public:
    virtual ~IErrorReportingService() = default;
    virtual void Log(const std::string& message, const ErrorKeys* keys) = 0;
    virtual void Exception(const std::exception& exception, const ErrorKeys* keys) = 0;
    virtual void Exception(const std::string& exception, const ErrorKeys* keys) = 0;
};

}  // namespace Zelt::Framework::Services::Crash
