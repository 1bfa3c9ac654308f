// The game service that owns the configuration loader.
#pragma once

#include <memory>
#include <string>

#include "framework/services/AbstractService.h"
#include "shell/config/ConfigDataLoader.h"

class DataService : public Zelt::Framework::Services::AbstractService {
public:
    // The hub that runs the loading routine (AppServices' hub); it must outlive the service.
    explicit DataService(Zelt::Framework::Services::Mono::IMonoService* monoService = nullptr);

    void OnInit() override;
    void OnDestroy() override;

    void LoadConfig(ConfigDataLoader::Progression progression, ConfigDataLoader::Completion onComplete,
                    ConfigDataLoader::Failure onError = {});
    // The same routine: it always reads "Data/Index" and "Data/" files; `path` is not used.
    void LoadCustomConfig(const std::string& path, ConfigDataLoader::Progression progression,
                          ConfigDataLoader::Completion onComplete, ConfigDataLoader::Failure onError = {});

    // Null before OnInit.
    ConfigDataLoader* configDataLoader() const { return configDataLoader_.get(); }

private:
    Zelt::Framework::Services::Mono::IMonoService* monoService_;
    std::unique_ptr<ConfigDataLoader> configDataLoader_;
};
