// Stand-in for the store's in-app review flow. Each request and launch is recorded and logged;
// tests decide whether a request fails and whether operations complete at once or when told.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Sdk {

struct ReviewInfo {
    int id = 0;
};

// An asynchronous store operation; a routine polls it once per frame.
class ReviewOperation {
public:
    bool IsDone() const { return done_; }
    // 0 when it succeeded.
    int Error() const { return error_; }
    // The review information of a successful request.
    const std::optional<ReviewInfo>& Result() const { return result_; }
    void Complete(int error, std::optional<ReviewInfo> result);

private:
    bool done_ = false;
    int error_ = 0;
    std::optional<ReviewInfo> result_;
};

class ReviewManager {
public:
    struct Call {
        std::string what;  // "Create", "RequestReviewFlow", "LaunchReviewFlow"
        int infoId = 0;
    };

    ReviewManager();
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    // What the store does, for tests: the error code the next requests end with (0: none), and
    // whether operations complete inside the call (default) or only at CompletePending.
    static void SetRequestError(int error);
    static void SetCompleteAtOnce(bool atOnce);
    static void CompletePending();
    static const std::vector<Call>& Calls();
    static std::vector<std::string> CallNames();
    static void Reset();
};

}  // namespace Platform::Sdk
