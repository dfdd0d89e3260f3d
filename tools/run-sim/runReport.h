#pragma once
// The Markdown report of many run logs (one file per run, as the single-run mode writes them).
#include <string>
#include <vector>

namespace runsim {

// Reads every log and writes the report; false (with `error`) when the report cannot be written.
bool writeReport(const std::vector<std::string>& logFiles, const std::string& reportFile, double seconds, int jobs,
                 const std::vector<double>& cpuOf,
                 std::string& error);

}  // namespace runsim
