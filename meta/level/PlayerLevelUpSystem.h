// Raises the player level while the "xp" balance covers the current level's requirement: one
// level per pass in which the balance changed, with the level's reward, the popup and a sound.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "world/meta/MetaEntity.h"

class Contexts;
class MetaContext;

class PlayerLevelUpSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    static constexpr const char* XpCurrency = "xp";
    static constexpr const char* LevelUpSound = "Sounds/UI/Level-Up";

    explicit PlayerLevelUpSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

    // Console property "player_level": the current level (0 without the holder); writing
    // replaces it. A level below 1 is refused (ArgumentOutOfRangeException).
    static int SetPlayerLevel();
    static void SetPlayerLevel(int level);
    // Console command "level_up": adds to "xp" what the next `count` levels require, from the
    // current one upward; the system then raises the level one step per pass.
    static void LevelUpPlayer(int count);
    // The experience the `count` levels from `level` upward require: the table's rows from
    // `level` on, then the last row for each level past the table. 0 for a count <= 0.
    static double RequiredXpForLevels(int level, int count);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
};
