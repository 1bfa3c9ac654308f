// Builds the game's own services behind GameServices, in their registration order.
#pragma once

class GameServicesBuilder {
public:
    // Needs AppServices initialised (the services are built over its hub, store and analytics).
    static void Initialize();
};
