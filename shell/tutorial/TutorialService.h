// The data-driven tutorial engine (least form: no flows, switched off).
#pragma once

#include <memory>

#include "framework/services/AbstractService.h"

class TutorialPersistency;
class TutorialAnalytics;

class TutorialService : public Zelt::Framework::Services::AbstractService {
public:
    TutorialService(std::shared_ptr<TutorialPersistency> persistency, std::shared_ptr<TutorialAnalytics> analytics)
        : tutorialPersistency(std::move(persistency)), tutorialAnalytics(std::move(analytics)) {}

    void OnInit() override { Status = Zelt::Framework::Services::ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = Zelt::Framework::Services::ServiceStatus::DESTROYED; }

    // Builds the tutorial's presentation once the UI exists; nothing to build yet.
    void InitializePanel() {}

    bool isEnabled = false;
    std::shared_ptr<TutorialPersistency> tutorialPersistency;
    std::shared_ptr<TutorialAnalytics> tutorialAnalytics;
};
