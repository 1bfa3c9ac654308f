/*
 * Builds one line of text with no line break at its end and returns it in an already completed
 * task.
 */
#include "devtools/snapshot/AppSnapshot.h"

#include "platform/engine/Application.h"

namespace Zelt::Dev::Snapshot {

Platform::Task<std::vector<std::uint8_t>> AppSnapshot::Take() {
    return CompletedTask([] {
        const std::string text = "Version: " + Platform::Application::version();
        return Bytes(text);
    });
}

}  // namespace Zelt::Dev::Snapshot
