// Publishes the score, the high score and the last finished game's score to the game screens;
// with the animated update on, changes count up over 0.5 s.
#pragma once

#include <cstdint>

#include "platform/tween/Sequence.h"
#include "ui/binding/ViewModelBase.h"
#include "world/meta/MetaListeners.h"

class MetaContext;

class ScoreViewModel : public Zelt::UI::ViewModelBase, public IScoreListener, public IHighScoreListener {
public:
    static constexpr float CountUpSeconds = 0.5f;

    bool isAnimatedScoreUpdate = false;
    bool isInitialized = false;
    MetaContext* metaContext = nullptr;
    Platform::Tweening::Sequence::SPtr scoreSequence;
    Platform::Tweening::Sequence::SPtr highscoreSequence;

    ~ScoreViewModel() override;

    std::int32_t Score() const { return score_; }
    std::int32_t HighScore() const { return highScore_; }
    std::int32_t LastScore() const { return lastScore_; }

    // Listeners are added only while not initialised, so a view shown again registers again.
    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnScore(MetaEntity* entity, std::int32_t value) override;
    void OnHighScore(MetaEntity* entity, std::int32_t value) override;

    TESSERA_REFLECT_MEMBERS(ScoreViewModel, TESSERA_PROPERTY(Score), TESSERA_PROPERTY(HighScore),
                            TESSERA_PROPERTY(LastScore))
    TESSERA_REFLECTED_TYPE()

private:
    void Show(std::int32_t& field, const char* name, std::int32_t value, Platform::Tweening::Sequence::SPtr& sequence);

    std::int32_t score_ = 0;
    std::int32_t highScore_ = 0;
    std::int32_t lastScore_ = 0;
};
