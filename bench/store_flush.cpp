// One flush of the key/data store holding 100 rows of 4 KB each, on a real file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "framework/services/persistence/DatabaseService.h"

namespace {

void BM_StoreFlush100RowsOf4KB(benchmark::State& state) {
    char tmpl[] = "/tmp/store_bench_XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    {
        Zelt::Framework::Services::DatabaseService db(dir.string(), "0.1.0");
        const std::string value(4096 - 2, 'x');  // 4 KB of JSON text once quoted
        for (int i = 0; i < 100; ++i) db.Set("row_" + std::to_string(i), value, false);
        db.Flush();  // the file exists and holds every row, as after the first save
        for (auto _ : state) {
            if (!db.Flush()) state.SkipWithError("flush failed");
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreFlush100RowsOf4KB)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
