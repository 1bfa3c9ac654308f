#include "framework/services/ServiceLocator.h"

#include "framework/logging/TypeNames.h"
#include "platform/engine/Log.h"

namespace Zelt::Framework::Services {

using Platform::Routine;
using Platform::Wait;

ServiceLocator::ServiceLocator() : alive_(std::make_shared<char>(0)) {}

ServiceLocator::~ServiceLocator() {
    // The last registered goes first here too, also for a locator dropped without Destroy.
    services.clear();
    while (!servicesOrdered.empty()) servicesOrdered.pop_back();
}

void ServiceLocator::RegisterService(std::type_index type, std::shared_ptr<IService> service) {
    if (!service) throw Platform::ArgumentNullException("service");
    // The map insert comes first: a duplicate key leaves the ordered list untouched.
    if (!services.emplace(type, service).second) throw Platform::DuplicateKeyException();
    servicesOrdered.push_back(std::move(service));
    ++version_;
}

const std::shared_ptr<IService>& ServiceLocator::Find(std::type_index type) const {
    auto it = services.find(type);
    if (it == services.end())
        throw Platform::KeyNotFoundException("The given key '" + Utils::TypeNames::SimpleName(Utils::TypeNames::Demangle(type.name())) +
                                             "' was not present in the dictionary.");
    return it->second;
}

void ServiceLocator::ThrowInvalidCast(const std::type_info& wanted, const IService& found) {
    throw Platform::InvalidCastException("Unable to cast object of type '" + Utils::TypeNames::SimpleName(typeid(found)) +
                                         "' to type '" + Utils::TypeNames::SimpleName(wanted) + "'.");
}

Routine ServiceLocator::Initialize() { return Run(this, alive_); }

Routine ServiceLocator::Run(ServiceLocator* self, std::weak_ptr<void> alive) {
    // The list is taken as it is at the first step; a change of it is refused at the next
    // step, also while waiting on a service (a Destroy would otherwise hold the routine forever
    // on a destroyed service).
    const std::uint64_t version = self->version_;
    auto checkUnchanged = [&] {
        if (self->version_ != version) throw Platform::CollectionModifiedException();
    };
    for (std::size_t i = 0;; ++i) {
        // A locator dropped meanwhile (by a service or while waiting): nothing is left to do.
        if (alive.expired()) co_return;
        checkUnchanged();
        if (i >= self->servicesOrdered.size()) break;
        std::shared_ptr<IService> service = self->servicesOrdered[i];
        const std::string name = Utils::TypeNames::SimpleName(typeid(*service));
        Platform::Log::Info("[ServiceLocator] Initializing => [" + name + "]");
        auto ready = [&](bool init) {
            try {
                if (init) service->OnInit();
                return service->GetStatus() == ServiceStatus::INITIALIZED;
            } catch (const std::exception& e) {
                self->OnFailed.Invoke(name, e.what());
                throw;
            } catch (...) {
                self->OnFailed.Invoke(name, "unknown error");
                throw;
            }
        };
        bool isReady = ready(true);
        while (!isReady) {
            co_await Wait::NextFrame();
            if (alive.expired()) co_return;
            checkUnchanged();
            isReady = ready(false);
        }
        Platform::Log::Info("[ServiceLocator] Initialized => [" + name + "]");
    }
    self->OnInitialized.Invoke();
}

void ServiceLocator::Destroy() {
    std::vector<std::shared_ptr<IService>> reversed(servicesOrdered.rbegin(), servicesOrdered.rend());
    for (const auto& service : reversed) service->OnDestroy();
    services.clear();
    servicesOrdered.clear();
    ++version_;
    // Released last registered first too: a later service may still use an earlier one while
    // it is freed.
    for (auto& service : reversed) service.reset();
    OnDestroyed.Invoke();
}

}  // namespace Zelt::Framework::Services
