// Registry of services by type key: filled in order, initialised one after another by a routine
// across frames, destroyed in reverse order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/services/IService.h"
#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Routine.h"

namespace Zelt::Framework::Services {

class ServiceLocator {
public:
    // Raised once when the initialisation routine has seen every service report INITIALIZED.
    Platform::Event<> OnInitialized;
    // Raised at the end of Destroy.
    Platform::Event<> OnDestroyed;
    // Raised with the service's class name and the error when its OnInit or GetStatus throws
    // inside the initialisation routine (the routine then ends as before), so an owner waiting
    // for OnInitialized can tell that it never comes.
    Platform::Event<const std::string&, const std::string&> OnFailed;

    // The same services, by key and in registration (= initialisation) order. The locator keeps
    // its services alive until Destroy; the owner constructs them.
    std::unordered_map<std::type_index, std::shared_ptr<IService>> services;
    std::vector<std::shared_ptr<IService>> servicesOrdered;

    ServiceLocator();
    ~ServiceLocator();
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // A key already present throws DuplicateKeyException and changes nothing; a null service
    // throws ArgumentNullException.
    void RegisterService(std::type_index type, std::shared_ptr<IService> service);

    // Registers `service` under the key of T (usually the interface callers ask for):
    //     locator.RegisterService<IPersistenceService>(std::make_shared<DatabaseService>());
    template <typename T, typename S>
    void RegisterService(std::shared_ptr<S> service) {
        static_assert(std::is_convertible_v<S*, IService*>, "a service derives from IService");
        static_assert(std::is_convertible_v<S*, T*>, "the service must be a T");
        RegisterService(std::type_index(typeid(T)), std::shared_ptr<IService>(std::move(service)));
    }

    // The service registered under exactly T. Not registered: KeyNotFoundException; registered
    // but not a T: InvalidCastException.
    template <typename T>
    std::shared_ptr<T> GetService() const {
        const auto& service = Find(std::type_index(typeid(T)));
        T* converted = dynamic_cast<T*>(service.get());
        if (!converted) ThrowInvalidCast(typeid(T), *service);
        return std::shared_ptr<T>(service, converted);
    }

    // The live ordered list, not a copy.
    std::vector<std::shared_ptr<IService>>& GetServices() { return servicesOrdered; }

    // A routine that has not run yet; hand it to IMonoService::AttachCoroutine. It initialises
    // the services in order, waiting frame by frame (no time limit) for each to report
    // INITIALIZED, then raises OnInitialized. A registration or Destroy while it runs ends it
    // with CollectionModifiedException at its next step; so does an exception of a service.
    Platform::Routine Initialize();

    // OnDestroy of every service, last registered first, then empties the locator and raises
    // OnDestroyed. An exception from a service leaves at once with the locator unchanged.
    void Destroy();

private:
    const std::shared_ptr<IService>& Find(std::type_index type) const;
    [[noreturn]] static void ThrowInvalidCast(const std::type_info& wanted, const IService& found);
    static Platform::Routine Run(ServiceLocator* self, std::weak_ptr<void> alive);

    std::uint64_t version_ = 0;     // bumped by every change of servicesOrdered
    std::shared_ptr<void> alive_;   // lets a suspended routine see that the locator is gone
};

}  // namespace Zelt::Framework::Services
