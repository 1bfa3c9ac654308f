// Where the tutorial's progress is kept: the row "tutorial", saved with a flush.
#pragma once

#include "shell/tutorial/TutorialData.h"

class SaveService;

class ITutorialPersistency {
public:
    virtual ~ITutorialPersistency() = default;
    virtual void Save(const TutorialData& data) = 0;
    virtual TutorialData Load() = 0;
};

class TutorialPersistency : public ITutorialPersistency {
public:
    static constexpr const char* Key = "tutorial";

    // An empty getter reads GameServices::Save.
    explicit TutorialPersistency(SaveService* (*saveService)() = nullptr) : saveService_(saveService) {}

    void Save(const TutorialData& data) override;
    // A new empty record when the row is absent; a row that does not read is kept aside as
    // "tutorial.unreadable-<UTC stamp>" and throws FormatException naming it and the copy.
    TutorialData Load() override;

private:
    SaveService* Service() const;
    SaveService* (*saveService_)();
};
