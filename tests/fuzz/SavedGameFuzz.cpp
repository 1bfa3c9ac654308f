// libFuzzer target: any text as the saved game (row "session_data").
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/record/SessionData.h"
#include "tests/fuzz/StoredTextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StoredTextFuzz::Quiet();
    StoredTextFuzz::RoundTrip<SessionData>(std::string(reinterpret_cast<const char*>(data), size), "session_data");
    return 0;
}
