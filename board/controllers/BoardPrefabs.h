// Registers the templates "Prefabs/Grid" and "Prefabs/Block" (the board view and the block view
// with their sprites and texts).
#pragma once

struct BoardPrefabs {
    // Safe to call again: registering a path replaces its builder.
    static void Register();
};
