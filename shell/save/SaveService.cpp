/*
 * Gathers the Meta state into one row, writes it at the moments the hub reports, and credits
 * absences to the timers. Update, focus loss, pause and shutdown all lead to SaveAll, which writes
 * only once the game is launched and not deleted. On resume the row is read back and its date
 * helps to fix the start of the absence. Three members keep that count right: the pause time, the
 * last instant accounted for, and a flag that the start-up restore has run. The session row takes
 * a separate path that bypasses the launch and deletion checks.
 */
#include "shell/save/SaveService.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/record/SessionData.h"
#include "devtools/entries/ConsoleEntries.h"
#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"
#include "framework/serialization/EntitySerializationExtensions.h"
#include "framework/services/IMonoService.h"
#include "platform/core/Value.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "shell/services/GameServices.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaMatcher.h"

using Zelt::Framework::Services::ServiceStatus;
using Zelt::Framework::Utils::Dbg;
using Zelt::Framework::Utils::LogColor;
using BoolListener = Zelt::Framework::Services::Mono::BoolListener;
using Listener = Zelt::Framework::Services::Mono::Listener;

SaveService* SaveService::registered = nullptr;

namespace {

std::string FloatText(float value) { return Platform::FormatFloat(value); }

MetaContext& Meta() { return *Contexts::sharedInstance().meta; }

}  // namespace

SaveService::SaveService(Zelt::Framework::Services::IPersistenceService* persistenceService,
                         Zelt::Framework::Services::ICorePersistenceService* corePersistenceService,
                         Zelt::Framework::Services::Mono::IMonoService* monoService, Clock now)
    : persistenceService(persistenceService),
      corePersistenceService_(corePersistenceService),
      monoService_(monoService),
      now_(std::move(now)) {
    // An engine reset drops the registry without destroying its services: ResetGame must not
    // reach the one of a former run.
    static const bool hooked = [] {
        // Hooked once for the whole process through the static initialiser, however many services
        // are built. The callback touches only the static pointer, so it stays valid after this
        // object is gone.
        Platform::Engine::resetting().Add([] { registered = nullptr; });
        return true;
    }();
    (void)hooked;
    registered = this;
}

SaveService::~SaveService() {
    // A newer service may have registered since; destroying the older one must not unregister it.
    if (registered == this) registered = nullptr;
}

void SaveService::OnInit() {
    if (monoService_) {
        monoService_->AddPauseListener(BoolListener::Bind<&SaveService::OnPause>(this));
        monoService_->AddFocusListener(BoolListener::Bind<&SaveService::OnFocus>(this));
        monoService_->AddUpdateListener(Listener::Bind<&SaveService::OnUpdate>(this));
    }
    Status = ServiceStatus::INITIALIZED;
}

void SaveService::OnDestroy() {
    // Reads the shared entity world, so the Meta context must still be alive and filled when the
    // service is shut down.
    SaveAll();
    if (monoService_) {
        monoService_->RemovePauseListener(BoolListener::Bind<&SaveService::OnPause>(this));
        monoService_->RemoveFocusListener(BoolListener::Bind<&SaveService::OnFocus>(this));
        monoService_->RemoveUpdateListener(Listener::Bind<&SaveService::OnUpdate>(this));
    }
    Status = ServiceStatus::DESTROYED;
}

// A supplied clock may return another kind of time; it is converted here, so dates that are
// stamped or compared are in UTC.
Platform::DateTime SaveService::Now() const {
    Platform::DateTime now = now_ ? now_() : Platform::DateTime::UtcNow();
    return now.Kind() == Platform::DateTimeKind::Utc ? now : now.ToUniversalTime();
}

void SaveService::Stamp(GameSaveData& data) const {
    data.appVersion = Platform::Application::version();
    data.date = Now();
}

void SaveService::OnUpdate() {
    passedTimeSinceLastSave += Platform::Time::deltaTime();
    // Strictly greater: a sum of exactly 600 waits for the next frame.
    if (passedTimeSinceLastSave > PeriodicSaveSeconds) {
        Dbg::Log(FloatText(passedTimeSinceLastSave) + " seconds passed, executing periodic save", LogColor::PINK);
        SaveAll();
    }
}

void SaveService::OnFocus(bool focused) {
    if (!focused) SaveAll();
}

void SaveService::OnPause(bool paused) {
    if (paused) {
        // Taken before saving. If the save is refused, the row keeps an older date, and this time
        // stops the play since then from being counted as absence.
        pausedAt_ = Now();
        SaveAll();
        return;
    }
    passedTimeSinceLastSave = 0.0f;
    AddOfflineTime();
}

void SaveService::SaveAll() {
    // Reset even when saving is not allowed; otherwise OnUpdate would try again, and log, on every
    // frame after the first 600 seconds.
    passedTimeSinceLastSave = 0.0f;
    if (!CanSave()) return;
    if (corePersistenceService_) corePersistenceService_->Save(false);
    if (SaveMeta(true)) Dbg::Log("All data is saved ", LogColor::DEEP_PINK);
}

// Only the component types listed here reach the row. A new component on a currency or on the
// score entity is lost at the next start unless its type is added.
bool SaveService::SaveMeta(bool flush) {
    MetaContext& meta = Meta();
    const auto& info = meta.contextInfo();
    MetaSaveData data;
    ComponentTypes currencyTypes{typeid(CurrencyComponent),           typeid(CurrencyRechargeComponent),
                                 typeid(UniqueIdComponent),           typeid(ExtraEnergyRechargeComponent),
                                 typeid(InfiniteCurrencyComponent),   typeid(ExtraRechargeLimitComponent)};
    data.currencies = EntitySerializationExtensions::ToJson(
        info, EntitySerializationExtensions::ToComponentMapList(meta.GetGroup(MetaMatcher::Currency()), currencyTypes));
    if (meta.purchasedProductsEntity()) data.purchasedProducts = meta.purchasedProducts()->products;
    if (meta.playerMetricsEntity()) data.playerMetricsData = meta.playerMetrics()->data;
    if (MetaEntity* scoreEntity = meta.scoreEntity()) {
        ComponentTypes scoreTypes{typeid(ScoreComponent), typeid(HighScoreComponent), typeid(StatsComponent)};
        data.score = EntitySerializationExtensions::ToJson(
            info, EntitySerializationExtensions::ToComponentMap(*scoreEntity, scoreTypes));
    }
    return Save(MetaDataKey, data, flush);
}

std::optional<MetaSaveData> SaveService::LoadMeta() {
    return Load<MetaSaveData>(MetaDataKey);
}

void SaveService::RemoveSessionData(bool flush) {
    (void)flush;  // the store removes a row from memory and file at once
    persistenceService->Remove(SessionDataKey);
}

float SaveService::RestoreOfflineTime(const MetaSaveData* row) {
    // A pause during start-up lies inside this absence already.
    pausedAt_.reset();
    // Without a row there is nothing to add, but this instant becomes the lower bound for later
    // resumes.
    accountedUntil_ = Now();
    offlineTimeRestored_ = true;
    if (!row) return 0.0f;
    accountedUntil_.reset();
    return AddOfflineSince(row->date);
}

void SaveService::AddOfflineTime() {
    // Taken out before the early returns, so an old pause can't be applied to a later resume.
    std::optional<Platform::DateTime> pausedAt = std::exchange(pausedAt_, std::nullopt);
    if (!offlineTimeRestored_) return;
    auto row = LoadMeta();
    if (!row) return;
    Platform::DateTime from = row->date;
    // The latest of three instants wins. With a row from 12:00, time accounted for until 12:05 and
    // a pause at 12:10, a resume at 12:15 adds 300 seconds rather than 900.
    if (accountedUntil_ && *accountedUntil_ > from) from = *accountedUntil_;
    if (pausedAt && *pausedAt > from) from = *pausedAt;
    AddOfflineSince(from);
}

float SaveService::AddOfflineSince(Platform::DateTime from) {
    Platform::DateTime now = Now();
    // Moves forward only. If the clock is set back, the later mark stays, so the same stretch
    // isn't credited again.
    if (!accountedUntil_ || now > *accountedUntil_) accountedUntil_ = now;
    float seconds = static_cast<float>((now - from).TotalSeconds());
    if (!(seconds > 0.0f)) return 0.0f;

    MetaContext& meta = Meta();
    std::vector<MetaEntity*> entities;
    meta.GetGroup(MetaMatcher::CurrencyRecharge()).GetEntities(entities);
    bool anyRecharge = !entities.empty();
    for (MetaEntity* e : entities) {
        // The two timers run in opposite directions: with 300 seconds away, a recharge at 40
        // becomes 340, and an unlimited use with 1000 left drops to 700. Neither result is capped
        // here.
        e->ReplaceCurrencyRecharge(e->currencyRecharge()->current + seconds, e->currencyRecharge()->duration);
    }
    meta.GetGroup(MetaMatcher::InfiniteCurrency()).GetEntities(entities);
    for (MetaEntity* e : entities) e->ReplaceInfiniteCurrency(e->infiniteCurrency()->remainingTime - seconds);
    if (anyRecharge) Dbg::Log("Adding offline time to currencies: " + FloatText(seconds));
    return seconds;
}

void SaveService::DeleteAllAndQuit() {
    // Set before quitting, because the shutdown calls SaveAll, which would otherwise write the
    // Meta row back after the wipe.
    isDeleted = true;
    Platform::PlayerPrefs::DeleteAll();
    persistenceService->RemoveAll();
    Platform::Application::Quit();
}

void SaveService::ResetGame() {
    if (registered) registered->DeleteAllAndQuit();
}

ZELT_CONSOLE_ENTRIES(save) { r.Command<&SaveService::ResetGame>("reset_game", "ResetGame"); }

SaveService* GameServices::Save() { return GetService<SaveService>(); }

void SaveService::SaveSessionData(SessionData* data, bool flush) {
    if (!data) return;
    if (IsFinished(data->GetState())) {
        RemoveSessionData(false);
        return;
    }
    // With no level function set, or no blocks, the grid already held in the data is written
    // unchanged.
    if (SessionData::blockLevel && !data->blocks.empty()) {
        std::vector<std::vector<std::int32_t>> levels(data->blocks.size());
        for (std::size_t x = 0; x < data->blocks.size(); ++x) {
            // Cells without a view stay 0, and each column keeps its own length: a column holding
            // a level 3 block and an empty cell becomes 3, 0.
            levels[x].resize(data->blocks[x].size(), 0);
            for (std::size_t y = 0; y < data->blocks[x].size(); ++y) {
                if (const BlockView* view = data->blocks[x][y]) levels[x][y] = SessionData::blockLevel(*view);
            }
        }
        // Changes the caller's session object as well, not just the stored row.
        data->simplifiedGridBlocks = std::move(levels);
    }
    persistenceService->Set(SessionDataKey, *data, flush);
}

std::shared_ptr<SessionData> SaveService::LoadSessionData() {
    auto data = Load<SessionData>(SessionDataKey);
    if (!data) return nullptr;
    return std::make_shared<SessionData>(std::move(*data));
}
