// A Meta entity that a view holds: kept out of reuse while held, read as null once destroyed,
// so a view never acts on an entity that another owner has since destroyed.
#pragma once

#include "world/meta/MetaEntity.h"

class HeldMetaEntity {
public:
    HeldMetaEntity() = default;
    HeldMetaEntity(const HeldMetaEntity&) = delete;
    HeldMetaEntity& operator=(const HeldMetaEntity&) = delete;
    ~HeldMetaEntity() { Reset(); }

    void Hold(MetaEntity* entity) {
        Reset();
        if (!entity) return;
        entity->Retain(this);
        entity_ = entity;
    }
    MetaEntity* Get() const { return entity_ && entity_->isEnabled() ? entity_ : nullptr; }
    void Reset() {
        if (!entity_) return;
        entity_->Release(this);
        entity_ = nullptr;
    }

private:
    MetaEntity* entity_ = nullptr;
};
