// Builds the framework services behind AppServices: which implementation stands behind each
// interface, over which store, and in which order they are registered.
#pragma once

class AppServicesBuilder {
public:
    // Builds and registers the framework services (with the store AppServices::OpenStore opened,
    // if any) and starts their initialisation on the hub.
    static void Initialize();
};
