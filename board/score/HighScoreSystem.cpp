/*
 * Reacts to an added Score by copying it to the high score when none exists or the present one is
 * lower.
 */
#include "board/score/HighScoreSystem.h"

#include "world/contexts/Contexts.h"
#include "world/meta/MetaMatcher.h"

HighScoreSystem::HighScoreSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::Score().Added()), meta_(*contexts.meta) {}

void HighScoreSystem::Execute(std::vector<MetaEntity*>&) {
    // The score is read from the context, not from the collected entities.
    if (!meta_.hasScore()) return;
    const std::int32_t score = meta_.score()->value;
    if (!meta_.hasHighScore() || meta_.highScore()->value < score) meta_.ReplaceHighScore(score);
}
