// Base of the settings assets: data objects authored as JSON text resources and loaded by
// resource name (Platform::Resources::Load<T>, which reads them through FillFields).
#pragma once

#include <string>

#include <utility>

#include "platform/json/Json.h"

namespace Zelt::Framework::Core {

class ZeltSettingsObject {
public:
    virtual ~ZeltSettingsObject() = default;

    virtual std::string VisibleName() const = 0;
    virtual int Priority() const { return priority_; }

    // Overwrites the members named in the JSON object text with the shared JSON reader's rules;
    // members not named keep their values. Text that is not a JSON object, or a member that
    // does not fit, throws FormatException naming the asset and what is wrong; nothing changes.
    virtual void FillFields(const std::string& json);

protected:
    ZeltSettingsObject() = default;
    ZeltSettingsObject(const ZeltSettingsObject&) = default;
    ZeltSettingsObject& operator=(const ZeltSettingsObject&) = default;

    // Called by FillFields with the parsed object. A reflected asset reads itself with
    // PopulateCopy(object, *this).
    virtual void ReadFields(const Platform::Json::Json& object) = 0;

    // Populates a copy and assigns it only when every member was read.
    template <typename Self>
    static void PopulateCopy(const Platform::Json::Json& object, Self& self) {
        Self copy = self;
        Platform::Json::Populate(object, copy);
        self = std::move(copy);
    }

private:
    int priority_ = 0;  // nothing sets it
};

}  // namespace Zelt::Framework::Core
