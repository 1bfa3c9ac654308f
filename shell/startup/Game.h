// The root of the single entity-system frame loop, on the object "_Game": builds the system tree
// at creation, initialises it before the first frame, runs execute then cleanup every frame under
// a bounded exception policy, and on destruction saves everything and destroys both registries.
#pragma once

#include <memory>

#include "platform/ecs/Systems.h"
#include "platform/engine/Behaviour.h"

class Contexts;

class Game : public Platform::Behaviour {
public:
    // Exceptions that escape the tree up to this count reach the engine; later ones are logged.
    static constexpr int PassedOnExceptions = 4;

    // The engine's global time scale.
    static float Timescale();
    static void Timescale(float value);

    // The tree of the seventeen members, in frame order, over the given contexts.
    static std::unique_ptr<Platform::Ecs::Feature> CreateSystems(Contexts& contexts);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::unique_ptr<Platform::Ecs::Feature> updateSystems;
    int numberOfExceptions = 0;  // never reset
};
