// How the entity world reaches the engine object behind the board's pointers (views, the camera
// controller, the grid view, context UIs), for the diagnostic snapshot's dump of the contexts.
#pragma once

struct EngineObjectCasts {
    static void Register();
};
