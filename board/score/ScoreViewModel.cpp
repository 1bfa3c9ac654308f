/*
 * Mirrors the Meta context's scores into bound properties. Initialize registers this object on the
 * score entities and publishes the present values; later changes arrive through the listener
 * methods and pass to Show, which writes the field at once or counts up to it. Destroy removes the
 * listeners and clears the flag, so a later Initialize can add them again.
 */
#include "board/score/ScoreViewModel.h"

#include <string>

#include "framework/logging/Dbg.h"
#include "platform/tween/Tweens.h"
#include "world/contexts/Contexts.h"
#include "world/meta/StatsData.h"

using Platform::Tweening::Tweens;
using Zelt::Framework::Utils::Dbg;

// The tweens hold this object and pointers into it; Show made it their target, so this kill
// reaches them before the fields go away.
ScoreViewModel::~ScoreViewModel() { Tweens::Kill(this); }

void ScoreViewModel::Initialize(const Platform::Value& arg) {
    ViewModelBase::Initialize(arg);
    metaContext = Contexts::sharedInstance().meta.get();
    MetaEntity* scoreEntity = metaContext->scoreEntity();
    MetaEntity* highScoreEntity = metaContext->highScoreEntity();
    if (!isInitialized) {
        isInitialized = true;
        if (scoreEntity) scoreEntity->AddScoreListener(static_cast<IScoreListener*>(this));
        if (highScoreEntity) highScoreEntity->AddHighScoreListener(static_cast<IHighScoreListener*>(this));
    }
    // Falls back to 0 when the stats component or its data is absent.
    lastScore_ = metaContext->hasStats() && metaContext->stats()->data ? metaContext->stats()->data->lastScore : 0;
    OnPropertyChanged("LastScore");
    score_ = metaContext->hasScore() ? metaContext->score()->value : 0;
    OnPropertyChanged("Score");
    highScore_ = metaContext->hasHighScore() ? metaContext->highScore()->value : 0;
    OnPropertyChanged("HighScore");
    Dbg::Log("HERE INITIALIZE " + std::to_string(score_) + " " + std::to_string(highScore_) + " " +
             std::to_string(lastScore_));
}

void ScoreViewModel::Destroy() {
    ViewModelBase::Destroy();
    if (!isInitialized) return;
    isInitialized = false;
    if (!metaContext) return;
    if (MetaEntity* e = metaContext->scoreEntity()) e->RemoveScoreListener(static_cast<IScoreListener*>(this), true);
    if (MetaEntity* e = metaContext->highScoreEntity())
        e->RemoveHighScoreListener(static_cast<IHighScoreListener*>(this), true);
}

void ScoreViewModel::OnScore(MetaEntity*, std::int32_t value) { Show(score_, "Score", value, scoreSequence); }

void ScoreViewModel::OnHighScore(MetaEntity*, std::int32_t value) {
    Show(highScore_, "HighScore", value, highscoreSequence);
}

void ScoreViewModel::Show(std::int32_t& field, const char* name, std::int32_t value,
                          Platform::Tweening::Sequence::SPtr& sequence) {
    if (!isAnimatedScoreUpdate) {
        field = value;
        OnPropertyChanged(name);
        return;
    }
    // Ends the earlier count on this property first, so two tweens do not write the same field.
    if (sequence) sequence->Kill(true);
    auto count = Tweens::NewSequence();
    sequence = count;
    std::int32_t* target = &field;
    // The count starts from the number now shown and raises the property at each step, so the
    // screen follows the values in between.
    count->Append(Tweens::To([target] { return static_cast<int>(*target); },
                             [this, target, name](const int& v) {
                                 *target = v;
                                 OnPropertyChanged(name);
                             },
                             static_cast<int>(value), CountUpSeconds));
    count->SetTarget(this);
    // A weak reference, since a callback owning the sequence that stores it would keep it alive in
    // a cycle.
    std::weak_ptr<Platform::Tweening::Sequence> self = count;
    count->OnComplete([&sequence, self] {
        // Clears the slot only if it still holds this sequence; a newer count may have taken it.
        if (sequence == self.lock()) sequence = nullptr;
    });
}
