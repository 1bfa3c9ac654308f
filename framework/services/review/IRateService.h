#pragma once

namespace Zelt::Framework::Services {

// Asks the store's in-app review flow for the review prompt; the store decides whether it shows.
class IRateService {
public:
    virtual ~IRateService() = default;
    virtual void RequestReview() = 0;
};

}  // namespace Zelt::Framework::Services
