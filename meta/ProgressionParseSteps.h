// Registers the parse steps of the daily rewards, the player level and the task configuration
// with the reader; called at start-up before the configuration loads.
#pragma once

struct ProgressionParseSteps {
    static void Register();
};
