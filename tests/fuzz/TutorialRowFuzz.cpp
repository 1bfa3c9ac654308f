// libFuzzer target: any text as the tutorial's progress (row "tutorial").
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/tutorial/TutorialData.h"
#include "tests/fuzz/StoredTextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StoredTextFuzz::Quiet();
    StoredTextFuzz::RoundTrip<TutorialSaveData>(std::string(reinterpret_cast<const char*>(data), size), "tutorial");
    return 0;
}
