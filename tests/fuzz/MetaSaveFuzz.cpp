// libFuzzer target: any text as the meta save (row "meta_data"): the row itself, then its
// currencies and score rebuilt as Meta entities the way the restore does, written back and read
// again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "framework/serialization/EntitySerializationExtensions.h"
#include "shell/save/MetaSaveData.h"
#include "tests/fuzz/StoredTextFuzz.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

namespace Z = Zelt::Framework::Services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StoredTextFuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    StoredTextFuzz::RoundTrip<MetaSaveData>(text, "meta_data");
    MetaSaveData row;
    try {
        row = Z::JsonText::Read<MetaSaveData>(text, "meta_data");
    } catch (const Platform::FormatException&) {
        return 0;
    }
    Contexts contexts;
    try {
        if (row.currencies.is_array()) EntitySerializationExtensions::DeserializeGroup(*contexts.meta, row.currencies);
        if (row.score.is_object()) EntitySerializationExtensions::DeserializeEntity(*contexts.meta, row.score);
    } catch (const Platform::FormatException&) {
        return 0;  // the restore stops start-up with this message
    }
    // What was rebuilt is saved the way the save service saves it, and reads back.
    MetaSaveData out;
    out.currencies = EntitySerializationExtensions::ToJson(
        contexts.meta->contextInfo(),
        EntitySerializationExtensions::ToComponentMapList(contexts.meta->GetGroup(MetaMatcher::Currency())));
    out.purchasedProducts = row.purchasedProducts;
    out.playerMetricsData = row.playerMetricsData;
    std::string written;
    try {
        written = Z::JsonText::Write(out);
        (void)Z::JsonText::Read<MetaSaveData>(written, "meta_data");
    } catch (const std::exception& e) {
        StoredTextFuzz::Finding("a rebuilt meta save does not round-trip", e.what());
    }
    return 0;
}
