/*
 * Gathers the added parts into one file and offers it to the added writers. Take starts a chain in
 * which TakeNext handles one part, stores its compressed bytes in a shared TakeState and moves on
 * to the next; Finish then packs them as JSON, writes the file and opens the chooser. Apart from
 * that, a log handler opens the error window, whose button starts the same Take. Initialize
 * provides the windows and the handler; without it a snapshot is still written, but nothing is
 * offered.
 */
#include "devtools/snapshot/ZeltSnapshot.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "devtools/console/ZeltConsole.h"
#include "devtools/entries/ConsoleEntries.h"
#include "devtools/snapshot/Base64.h"
#include "devtools/snapshot/ChooseSnapshotWriterWindow.h"
#include "devtools/snapshot/SnapshotErrorOccuredWindow.h"
#include "framework/utils/Compression.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefab.h"
#include "platform/json/JsonObject.h"

namespace Zelt::Dev::Snapshot {

// State of one Take call. The continuations share its ownership, so it lives until the last part
// has completed.
struct TakeState {
    Platform::TaskCompletionSource<std::string> done;
    Platform::OrderedMap<std::string, std::vector<std::uint8_t>> dumps;
};

namespace {

std::unique_ptr<ZeltSnapshot>& Singleton() {
    static std::unique_ptr<ZeltSnapshot> instance;
    return instance;
}

void DestroyOnEngineReset() {
    // The flag outlives Destroy, so an instance created after a reset does not add a second
    // handler.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Platform::Engine::resetting().Add([] { ZeltSnapshot::Destroy(); });
}

std::string FailureText(std::exception_ptr error) {
    // The Console qualifier is needed, as the plain name would call this function again. The stack
    // is the one at this call, not the one where the error was thrown.
    return Console::FailureText(error) + "\n" + Platform::Log::StackText(2);
}

}  // namespace

ZeltSnapshot& ZeltSnapshot::Instance() {
    auto& instance = Singleton();
    if (!instance) {
        DestroyOnEngineReset();
        instance.reset(new ZeltSnapshot());
    }
    return *instance;
}

bool ZeltSnapshot::HasInstance() { return static_cast<bool>(Singleton()); }

void ZeltSnapshot::Destroy() {
    auto& instance = Singleton();
    if (!instance) return;
    // Removed before the instance is freed, because the handler captures its address.
    if (instance->logHandler_) Platform::Log::RemoveHandler(instance->logHandler_);
    instance->writers_.Clear();
    if (auto* canvas = instance->canvas_.Get()) Platform::Object::Destroy(canvas);
    instance.reset();
}

void ZeltSnapshot::Initialize() {
    if (Platform::Prefab::Find(CanvasPath)) {
        Platform::GameObject* canvas = Platform::Object::Instantiate(CanvasPath);
        canvas_ = canvas;
        // Kept across scene loads, so the window references taken below remain usable.
        Platform::Object::DontDestroyOnLoad(canvas);
        chooseSnapshotWriterWindow_ = canvas->GetComponentInChildren<ChooseSnapshotWriterWindow>(true);
        snapshotErrorOccuredWindow_ = canvas->GetComponentInChildren<SnapshotErrorOccuredWindow>(true);
    } else {
        Platform::Log::Warning(std::string("The snapshot window template \"") + CanvasPath + "\" is not registered.");
    }
    // Zero means that no handler has been added yet.
    if (!logHandler_)
        logHandler_ = Platform::Log::AddHandler(
            [this](const std::string& text, const std::string& stack, Platform::LogType type) { OnLog(text, stack, type); });
    initialized_ = true;
}

ChooseSnapshotWriterWindow* ZeltSnapshot::ChooserWindow() const { return chooseSnapshotWriterWindow_.Get(); }
SnapshotErrorOccuredWindow* ZeltSnapshot::ErrorWindow() const { return snapshotErrorOccuredWindow_.Get(); }

void ZeltSnapshot::OnLog(const std::string&, const std::string&, Platform::LogType type) {
    if (type != Platform::LogType::Error && type != Platform::LogType::Exception) return;
    // The window is a scene object: only the main thread touches it.
    if (std::this_thread::get_id() != mainThread_) {
        // A flag, not a count: several background errors before the next canvas update open the
        // window once.
        errorPending_ = true;
        return;
    }
    if (auto* window = snapshotErrorOccuredWindow_.Get()) window->Show();
}

void ZeltSnapshot::ShowPendingError() {
    // Reads and clears in one step, so an error flagged by another thread in between is not lost.
    if (!errorPending_.exchange(false)) return;
    if (auto* window = snapshotErrorOccuredWindow_.Get()) window->Show();
}

void ZeltSnapshot::AddSnapshot(std::shared_ptr<ISnapshot> part) { snapshots_.push_back(std::move(part)); }

void ZeltSnapshot::AddWriter(std::shared_ptr<ISnapshotWriter> writer) {
    // Read before the call below, since the move may otherwise empty writer before Name is
    // reached.
    const std::string name = writer->Name();
    writers_.Add(name, std::move(writer));
}

Platform::Task<std::string> ZeltSnapshot::Take() {
    auto state = std::make_shared<TakeState>();
    // Fetched before the chain starts, so the caller gets a task whether the parts finish at once
    // or later.
    auto task = state->done.GetTask();
    TakeNext(0, state);
    return task;
}

void ZeltSnapshot::TakeNext(std::size_t index, std::shared_ptr<TakeState> state) {
    // Also reached at once when there are no parts, which writes a file holding an empty JSON
    // object.
    if (index >= snapshots_.size()) {
        Finish(state);
        return;
    }
    // The continuation holds this copy, so the part stays alive until its task has finished.
    std::shared_ptr<ISnapshot> part = snapshots_[index];
    Platform::Task<std::vector<std::uint8_t>> taken;
    try {
        taken = part->Take();
    } catch (...) {
        // An exception thrown directly by Take becomes a failed task, so both kinds of failure go
        // through the same continuation.
        Platform::TaskCompletionSource<std::vector<std::uint8_t>> failed;
        failed.TrySetException(std::current_exception());
        taken = failed.GetTask();
    }
    // Parts of this program complete at once; a later one resumes the snapshot when it does.
    taken.ContinueWith([this, index, state, part](const Platform::Task<std::vector<std::uint8_t>>& t) {
        try {
            std::vector<std::uint8_t> bytes;
            if (t.IsFaulted()) {
                try {
                    std::rethrow_exception(t.Exception());
                } catch (const std::exception& e) {
                    Platform::Log::Exception(e);
                } catch (...) {
                }
                // A failed part does not stop the snapshot: its error text is stored under the
                // part's file name.
                bytes = Bytes("Cannot take snapshot because of an error.\n" + FailureText(t.Exception()));
            } else {
                bytes = t.Result();
            }
            // Compressed here part by part, and the whole JSON once more in WriteToDisk. A reader
            // therefore decompresses the file, parses it, decodes the Base64 and decompresses each
            // entry.
            state->dumps.Add(part->FileName(), Zelt::Framework::Utils::Compression::Compress(bytes));
        } catch (...) {
            // A repeated part name ends the snapshot.
            try {
                std::rethrow_exception(std::current_exception());
            } catch (const std::exception& e) {
                Platform::Log::Exception(e);
            }
            // The inner handler has ended by now, so the current exception is again the one that
            // stopped the chain.
            state->done.TrySetException(std::current_exception());
            return;
        }
        TakeNext(index + 1, state);
    });
}

void ZeltSnapshot::Finish(const std::shared_ptr<TakeState>& state) {
    std::string path;
    try {
        Platform::Json::Json json = Platform::Json::Json::object();
        for (const auto& [name, bytes] : state->dumps) json[name] = Base64::Encode(bytes);
        path = WriteToDisk(json.dump());
    } catch (const std::exception& e) {
        Platform::Log::Exception(e);
        state->done.TrySetException(std::current_exception());
        return;
    }
    Platform::Log::Info("Snapshot written to " + path);
    // The chooser is optional: without it the file is still written and the task still completes.
    if (auto* window = chooseSnapshotWriterWindow_.Get()) {
        std::vector<std::string> names;
        for (const auto& [name, writer] : writers_) names.push_back(name);
        window->Show(names, [path](const std::string& name) {
            // The click may come long after this call, so the instance and the writer are looked
            // up again by name, not captured.
            if (!HasInstance()) return;
            if (auto* writer = Instance().writers_.Find(name)) (*writer)->Write(path);
        });
    }
    // Completed last, when the file is in place and the chooser is open.
    state->done.TrySetResult(path);
}

// The time stamp gives each snapshot its own name; IsSnapshotFileName must accept the same
// pattern.
std::string ZeltSnapshot::SnapshotPath(const Platform::DateTime& utcNow) {
    return Platform::Application::persistentDataPath() + "/Snapshot" + std::to_string(utcNow.ToFileTimeUtc()) + ".zelt";
}

bool ZeltSnapshot::IsSnapshotFileName(const std::string& name) {
    const std::string head = "Snapshot", tail = ".zelt";
    // At least one digit is required: "Snapshot.zelt" has exactly 8 + 5 = 13 characters and is
    // refused, while "Snapshot7.zelt" passes.
    if (name.size() <= head.size() + tail.size()) return false;
    if (name.compare(0, head.size(), head) != 0 || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    for (std::size_t i = head.size(); i < name.size() - tail.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// Writes the compressed dump, records its path in the preferences and then removes the snapshot
// recorded before it. Throws if the new file cannot be written, in which case the recorded path
// and the old file are untouched.
std::string ZeltSnapshot::WriteToDisk(const std::string& dump) {
    namespace fs = std::filesystem;
    const std::vector<std::uint8_t> bytes = Zelt::Framework::Utils::Compression::Compress(Bytes(dump));
    const std::string path = SnapshotPath(Platform::DateTime::UtcNow());

    // The new file first, under a temporary name, so a failed write leaves the old one in place.
    const std::string temporary = path + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The last buffered bytes reach the disk only at close: a full disk shows there.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            throw Platform::InvalidOperationException("Cannot write the snapshot file " + temporary + ".");
        }
    }
    // Both names are in the same directory, so this is a rename within one file system and not a
    // copy.
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw Platform::InvalidOperationException("Cannot write the snapshot file " + path + ".");
    }

    // Read before the key is overwritten, as it is the only record here of the older file.
    const std::string previous = Platform::PlayerPrefs::GetString(LastSnapshotPathKey);
    Platform::PlayerPrefs::SetString(LastSnapshotPathKey, path);
    Platform::PlayerPrefs::Save();

    // The stored path is outside data: only a snapshot file in the data directory is removed,
    // and never the file just written under another spelling of its path.
    if (!previous.empty() && !fs::equivalent(previous, path, ec)) {
        ec.clear();
        const fs::path old(previous);
        // Both directories are resolved first, so links or ".." in the stored path cannot make it
        // look as if it were in the data directory.
        const fs::path dir = fs::weakly_canonical(Platform::Application::persistentDataPath(), ec);
        const fs::path oldDir = fs::weakly_canonical(old.parent_path(), ec);
        if (!ec && oldDir == dir && IsSnapshotFileName(old.filename().string()) && fs::is_regular_file(old, ec))
            fs::remove(old, ec);
    }
    return path;
}

// Drops the task: the outcome shows in the log and, on success, in the chooser.
void ZeltSnapshot::TakeSnapshotCommand() { Instance().Take(); }

}  // namespace Zelt::Dev::Snapshot

ZELT_CONSOLE_ENTRIES(snapshot) {
    r.Command<&Zelt::Dev::Snapshot::ZeltSnapshot::TakeSnapshotCommand>("snapshot", "TakeSnapshotCommand");
}
