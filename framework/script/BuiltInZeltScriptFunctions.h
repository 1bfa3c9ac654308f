// Registration of the general-purpose script functions, called once by the boot behaviour before
// any configuration is read.
#pragma once

// Registers "Print", "RandomNumber" and "WeightedRandom".
void RegisterBuiltInZeltScriptFunctions();
