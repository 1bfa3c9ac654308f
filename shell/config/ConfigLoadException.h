// A configuration file that cannot be read: names the file and, when known, the entry.
#pragma once

#include <string>

#include "platform/core/Exceptions.h"

class ConfigLoadException : public Platform::FormatException {
public:
    // file: the name as listed in "Data/Index" ("" for text not from a file); entry: the
    // configuration id and component ("gold.CurrencyConfig"), or "" for the file as a whole.
    ConfigLoadException(std::string file, std::string entry, const std::string& reason);
    const char* TypeName() const noexcept override { return "ConfigLoadException"; }

    const std::string& File() const { return file_; }
    const std::string& Entry() const { return entry_; }
    const std::string& Reason() const { return reason_; }
    // The same error for the named file.
    ConfigLoadException InFile(const std::string& file) const;

private:
    std::string file_;
    std::string entry_;
    std::string reason_;
};
