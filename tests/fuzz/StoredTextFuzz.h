// What the stored-text fuzz targets share: a quiet log, and the one rule every reader keeps, that
// only the readers' own error types come out of bad text and that what they read is written back
// in a form they read again.
#pragma once

#include <cstdlib>
#include <cstdio>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/services/persistence/JsonText.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Log.h"

namespace StoredTextFuzz {

inline void Quiet() {
    static bool done = [] {
        Platform::Log::SetEcho(false, false);
        return true;
    }();
    (void)done;
}

[[noreturn]] inline void Finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// Reads the text as a stored T; when it reads, writing it and reading that again must work.
template <typename T>
void RoundTrip(const std::string& text, const char* row) {
    T value;
    try {
        value = Zelt::Framework::Services::JsonText::Read<T>(text, row);
    } catch (const Platform::FormatException&) {
        return;  // refused, with a message: as it should be
    }
    std::string written;
    try {
        written = Zelt::Framework::Services::JsonText::Write(value);
    } catch (const Platform::FormatException& e) {
        Finding("a value that was read cannot be written", e.what());
    }
    try {
        (void)Zelt::Framework::Services::JsonText::Read<T>(written, row);
    } catch (const std::exception& e) {
        Finding("what was written does not read back", std::string(e.what()) + "\n" + written.substr(0, 400));
    }
}

}  // namespace StoredTextFuzz
