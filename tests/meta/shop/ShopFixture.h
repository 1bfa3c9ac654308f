// The shared Meta and Config contexts with a small shop configuration read through the real
// parse steps, two currencies, an empty purchase record and a fixed wall clock.
#pragma once

#include <memory>
#include <string>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/ScriptFields.h"
#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "tests/support/EngineFixture.h"

class ConfigEntity;
class MetaContext;
class MetaEntity;

// "FailPurchase": throws, standing for any content unit that cannot be carried out.
class FailPurchaseZeltScriptFunction : public Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction {
public:
    Platform::Value Execute(Zelt::Framework::Utils::ZeltScript::FunctionData& functionData) override;
};

class ShopFixture : public TestSupport::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds configuration entries (one JSON object of ids).
    void Configure(const std::string& json);
    static MetaContext& meta();
    static ConfigEntity& config(const std::string& id);
    static double balance(const std::string& currency);
    static void SetBalance(const std::string& currency, double amount);
    // Records n earlier purchases of the product.
    static void RecordPurchases(const std::string& productId, int n);
    static int purchases(const std::string& productId);
    // The product's Meta entity (made when missing), as the shop's systems would hold it.
    static MetaEntity& productEntity(const std::string& productId);

    std::shared_ptr<Platform::ManualWallClock> wallClock =
        std::make_shared<Platform::ManualWallClock>(Platform::DateTime(2024, 3, 10, 15, 20, 0).Ticks(), Platform::TimeSpan());
    Platform::ScopedWallClock wallScope{wallClock};
};
