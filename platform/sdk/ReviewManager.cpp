/*
 * Simulates review requests and launches through shared operation objects that callers poll. An
 * operation is either completed before the call returns or queued with its outcome until pending
 * ones are completed. The settings, queue and call list belong to one store shared by all
 * managers.
 */
#include "platform/sdk/ReviewManager.h"

#include "platform/engine/Log.h"

namespace Platform::Sdk {

namespace {
struct Store {
    int requestError = 0;
    bool completeAtOnce = true;
    int nextInfoId = 1;
    std::vector<ReviewManager::Call> calls;
    struct Pending {
        // Shared with the caller, so completing it here is what the caller sees on its next poll.
        std::shared_ptr<ReviewOperation> operation;
        int error;
        std::optional<ReviewInfo> result;
    };
    std::vector<Pending> pending;
};
Store& TheStore() {
    static Store store;
    return store;
}

void Record(std::string what, int infoId) {
    Log::Info("[Review] " + what + (infoId ? " " + std::to_string(infoId) : std::string()));
    TheStore().calls.push_back({std::move(what), infoId});
}

std::shared_ptr<ReviewOperation> Begin(int error, std::optional<ReviewInfo> result) {
    auto op = std::make_shared<ReviewOperation>();
    auto& store = TheStore();
    if (store.completeAtOnce) op->Complete(error, std::move(result));
    else store.pending.push_back({op, error, std::move(result)});
    return op;
}
}  // namespace

void ReviewOperation::Complete(int error, std::optional<ReviewInfo> result) {
    done_ = true;
    error_ = error;
    // A failed operation never carries a result, even if one was passed in.
    result_ = error ? std::nullopt : std::move(result);
}

ReviewManager::ReviewManager() { Record("Create", 0); }

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    Record("RequestReviewFlow", 0);
    auto& store = TheStore();
    int error = store.requestError;
    // The outcome is fixed now, even if completion comes later. Only a success uses up an id:
    // success, failure, success gives ids 1 and 2.
    return Begin(error, error ? std::nullopt : std::optional<ReviewInfo>(ReviewInfo{store.nextInfoId++}));
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    // The desktop has no store to show; the flow just completes, as a store that decides not to
    // show the prompt would.
    Record("LaunchReviewFlow", info.id);
    return Begin(0, std::nullopt);
}

void ReviewManager::SetRequestError(int error) { TheStore().requestError = error; }
void ReviewManager::SetCompleteAtOnce(bool atOnce) { TheStore().completeAtOnce = atOnce; }

void ReviewManager::CompletePending() {
    // The queue is taken out before completing, so each operation is completed from it once.
    auto pending = std::move(TheStore().pending);
    TheStore().pending.clear();
    for (auto& p : pending) p.operation->Complete(p.error, std::move(p.result));
}

const std::vector<ReviewManager::Call>& ReviewManager::Calls() { return TheStore().calls; }

std::vector<std::string> ReviewManager::CallNames() {
    std::vector<std::string> names;
    for (const auto& c : TheStore().calls) names.push_back(c.what);
    return names;
}

// Queued operations are dropped uncompleted, so a caller still polling one will not see it finish
// through CompletePending.
void ReviewManager::Reset() { TheStore() = Store{}; }

}  // namespace Platform::Sdk
