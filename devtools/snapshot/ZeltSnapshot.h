// The diagnostic snapshot: registered parts are taken in order, each gzip-compressed, and written
// together as one gzip file of JSON {part name: base64 of its gzip}; then the destinations are
// offered. Nothing initialises it or registers parts at start-up; the console command
// "snapshot" takes one.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devtools/snapshot/ISnapshot.h"
#include "platform/core/DateTime.h"
#include "platform/core/OrderedMap.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace Platform {
class GameObject;
}

namespace Zelt::Dev::Snapshot {

class ChooseSnapshotWriterWindow;
class SnapshotErrorOccuredWindow;

class ZeltSnapshot {
public:
    static constexpr const char* CanvasPath = "ZeltSnapshotCanvas";
    static constexpr const char* LastSnapshotPathKey = "last_snapshot_path";

    static ZeltSnapshot& Instance();
    static bool HasInstance();
    // Unsubscribes, forgets the writers, destroys the window canvas and drops the instance.
    // Also done on an engine reset.
    static void Destroy();

    // Creates the window canvas and shows the error window for every error or exception logged.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    void AddSnapshot(std::shared_ptr<ISnapshot> part);
    // DuplicateKeyException for a second writer of the same name.
    void AddWriter(std::shared_ptr<ISnapshotWriter> writer);

    // Takes every part, writes the file and offers the writers; the task ends with the file's
    // path (or the failure that stopped the snapshot, which is also logged).
    Platform::Task<std::string> Take();
    // Writes the gzip of `dump` under a new snapshot name in the data directory, stores its path
    // and removes the previous snapshot file; returns the path.
    std::string WriteToDisk(const std::string& dump);

    static void TakeSnapshotCommand();

    // The data directory + "/Snapshot" + the UTC file time + ".zelt".
    static std::string SnapshotPath(const Platform::DateTime& utcNow);
    // "Snapshot<digits>.zelt".
    static bool IsSnapshotFileName(const std::string& name);

    ChooseSnapshotWriterWindow* ChooserWindow() const;
    SnapshotErrorOccuredWindow* ErrorWindow() const;
    // Shows the error window when an error was logged on another thread (main thread, per frame).
    void ShowPendingError();

private:
    ZeltSnapshot() = default;
    void TakeNext(std::size_t index, std::shared_ptr<struct TakeState> state);
    void Finish(const std::shared_ptr<struct TakeState>& state);
    void OnLog(const std::string& text, const std::string& stack, Platform::LogType type);

    std::vector<std::shared_ptr<ISnapshot>> snapshots_;
    Platform::OrderedMap<std::string, std::shared_ptr<ISnapshotWriter>> writers_;
    Platform::Ref<Platform::GameObject> canvas_;
    Platform::Ref<ChooseSnapshotWriterWindow> chooseSnapshotWriterWindow_;
    Platform::Ref<SnapshotErrorOccuredWindow> snapshotErrorOccuredWindow_;
    std::uint64_t logHandler_ = 0;
    bool initialized_ = false;
    std::atomic<bool> errorPending_{false};
    std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace Zelt::Dev::Snapshot
