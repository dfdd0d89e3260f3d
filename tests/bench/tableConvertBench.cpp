// Table-conversion timings: the fifteen shipped tables exported to workbooks (each converted
// back in memory to check it), and the fifteen workbooks converted to JSON tables.
#include <benchmark/benchmark.h>

#include "support/TempDir.h"
#include "tools/table-convert/saveJson.h"

namespace {

namespace fs = std::filesystem;
const fs::path shippedJson = fs::path(TEST_ASSETS_DIR) / "json";

void BM_exportFifteenWorkbooks(benchmark::State& state) {
    testsupport::TempDir dir;
    for (auto _ : state) {
        tableconvert::conversionReport report;
        if (!tableconvert::saveJson::exportExcel(shippedJson, dir / "Excel", report)) state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_exportFifteenWorkbooks)->Unit(benchmark::kMillisecond);

void BM_convertFifteenWorkbooks(benchmark::State& state) {
    testsupport::TempDir dir;
    tableconvert::conversionReport report;
    if (!tableconvert::saveJson::exportExcel(shippedJson, dir / "Excel", report)) state.SkipWithError("export failed");
    for (auto _ : state) {
        fs::remove_all(dir / "json");  // every table written each time
        tableconvert::conversionReport r;
        if (!tableconvert::saveJson::saveAsJson(dir / "Excel", dir / "json", r)) state.SkipWithError("conversion failed");
    }
}
BENCHMARK(BM_convertFifteenWorkbooks)->Unit(benchmark::kMillisecond);

}  // namespace
