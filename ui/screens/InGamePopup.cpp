/*
 * Ties the in-game screen to the meta context: the noSpaceLeft object follows the end-session
 * flag, and a reached high score is celebrated. OnInitialized subscribes, and both OnDestroy and
 * the destructor lead to the same unsubscribing step. The button handlers restart the game or move
 * on to the game-over screen.
 */
#include "ui/screens/InGamePopup.h"

#include "board/controllers/Main.h"
#include "board/record/SessionData.h"
#include "framework/logging/Dbg.h"
#include "framework/services/IMonoService.h"
#include "platform/engine/GameObject.h"
#include "shell/effects/AdsHandlerService.h"
#include "shell/effects/EffectHandlerService.h"
#include "shell/effects/RateHandlerService.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "ui/views/UIViews.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaMatcher.h"

using Zelt::Framework::Utils::Dbg;

void InGamePopup::OnInitialized() {
    // A second pass would create another listener entity and add the removal handler twice.
    if (isInitialized) return;
    isInitialized = true;
    metaContext = Contexts::sharedInstance().meta.get();
    MetaEntity* listener = metaContext->CreateEntity();
    listener->AddAnyHighScoreListener(static_cast<IAnyHighScoreListener*>(this));
    listener->AddAnyEndSessionListener(static_cast<IAnyEndSessionListener*>(this));
    endSessionGroup_ = &metaContext->GetGroup(MetaMatcher::EndSession());
    metaLifetime_ = metaContext->lifetime();
    endSessionRemovedToken_ = endSessionGroup_->OnEntityRemoved.Add(
        [this](Platform::Ecs::Group&, Platform::Ecs::Entity&, int, Platform::Ecs::IComponent*) { OnEndSessionRemoved(); });
}

InGamePopup::~InGamePopup() { StopListeningForEndSessionRemoved(); }

void InGamePopup::OnDestroy() { StopListeningForEndSessionRemoved(); }

void InGamePopup::StopListeningForEndSessionRemoved() {
    // Once the context's lifetime has expired, the group must not be touched. Clearing the pointer
    // afterwards makes a second call do nothing.
    if (endSessionGroup_ && !metaLifetime_.expired()) endSessionGroup_->OnEntityRemoved.Remove(endSessionRemovedToken_);
    endSessionGroup_ = nullptr;
}

void InGamePopup::OnBeforeAppear() {
    // Reads the flag afresh, so the button is right even if no event arrives while the screen is
    // shown.
    if (noSpaceLeft) noSpaceLeft->SetActive(metaContext && metaContext->isEndSession());
}

void InGamePopup::OnAnyEndSession(MetaEntity*) {
    Dbg::Log("On End Session");
    if (noSpaceLeft) noSpaceLeft->SetActive(true);
}

void InGamePopup::OnEndSessionRemoved() {
    if (noSpaceLeft) noSpaceLeft->SetActive(false);
}

void InGamePopup::OnAnyHighScore(MetaEntity* entity, std::int32_t value) {
    if (value < 1 || !metaContext || !metaContext->score() || !entity->hasHighScore()) return;
    // Reaching the record is enough: a score of 60 against a high score of 60 goes on, 59 returns.
    if (metaContext->score()->value < entity->highScore()->value) return;
    Dbg::Log("On HighScore");
    Main* main = Main::Instance();
    if (!main || !main->sessionData || main->sessionData->isHighScoreAchieved) return;
    // Saved with the session, so a resumed game does not celebrate twice.
    main->sessionData->isHighScoreAchieved = true;
    GameServices::EffectHandler()->PlayAudio(HighScoreSound, 1, 1);
    GameServices::RateHandler()->TriggerRate();
}

void InGamePopup::OpenSettings() { UIViews::Popup::Settings.Show(); }

void InGamePopup::OnRestart() {
    if (Main* main = Main::Instance()) main->DestroyGame();
    GameServices::AdsHandler()->ShowInterstitial({}, "end_game");
    // The old game is destroyed at once, but the new one starts two frames later, after the
    // interstitial has been requested.
    AppServices::Mono()->DelayedCallByFrame(2, [] {
        if (Main* main = Main::Instance()) main->StartGame();
    });
}

void InGamePopup::OnGameOver() {
    if (noSpaceLeft) noSpaceLeft->SetActive(false);
    UIViews::Popup::Ingame.Hide();
    UIViews::Popup::Gameover.Show();
    // Clearing a set flag also leads to OnEndSessionRemoved, which hides the button again without
    // further effect.
    if (metaContext) metaContext->isEndSession(false);
    if (Main* main = Main::Instance()) main->DestroyGame();
}
