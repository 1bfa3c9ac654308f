/*
 * Builds the message from file, entry and reason, and keeps the three parts so that InFile can
 * compose it again with another file name.
 */
#include "shell/config/ConfigLoadException.h"

#include <utility>

namespace {

// Empty parts are left out: only an entry "gold.CurrencyConfig" gives: Configuration entry
// "gold.CurrencyConfig": reason.
std::string Describe(const std::string& file, const std::string& entry, const std::string& reason) {
    std::string text = "Configuration";
    if (!file.empty()) text += " file \"" + file + "\"";
    if (!entry.empty()) text += " entry \"" + entry + "\"";
    return text + ": " + reason;
}

}  // namespace

// The base is initialized before the members, so Describe reads the strings before they are moved
// from.
ConfigLoadException::ConfigLoadException(std::string file, std::string entry, const std::string& reason)
    : Platform::FormatException(Describe(file, entry, reason)),
      file_(std::move(file)),
      entry_(std::move(entry)),
      reason_(reason) {}

ConfigLoadException ConfigLoadException::InFile(const std::string& file) const {
    return ConfigLoadException(file, entry_, reason_);
}
