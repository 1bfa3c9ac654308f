/*
 * Ties a ConfigDataLoader to the service life cycle and forwards load requests to it. OnInit has
 * to run before either load method, because it creates the loader they dereference.
 */
#include "shell/config/DataService.h"

DataService::DataService(Zelt::Framework::Services::Mono::IMonoService* monoService) : monoService_(monoService) {}

void DataService::OnInit() {
    // A fresh loader starts with no post-load callbacks or checks, so those are registered after
    // this point.
    configDataLoader_ = std::make_unique<ConfigDataLoader>(monoService_);
    Status = Zelt::Framework::Services::ServiceStatus::INITIALIZED;
}

void DataService::OnDestroy() {
    // Only the status changes; the loader lives until the service object is destroyed.
    Status = Zelt::Framework::Services::ServiceStatus::DESTROYED;
}

void DataService::LoadConfig(ConfigDataLoader::Progression progression, ConfigDataLoader::Completion onComplete,
                             ConfigDataLoader::Failure onError) {
    configDataLoader_->Load(std::move(progression), std::move(onComplete), std::move(onError));
}

void DataService::LoadCustomConfig(const std::string& path, ConfigDataLoader::Progression progression,
                                   ConfigDataLoader::Completion onComplete, ConfigDataLoader::Failure onError) {
    (void)path;
    LoadConfig(std::move(progression), std::move(onComplete), std::move(onError));
}
