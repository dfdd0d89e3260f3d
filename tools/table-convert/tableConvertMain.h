#pragma once
// The command line of table-convert: workbooks to JSON tables, or with --export the way back.
#include <ostream>
#include <string>
#include <vector>

namespace tableconvert {

// Runs the tool on `args` (without the program name); returns the exit code. Problems and
// warnings go to `err`, the summary to `out`.
int runTableConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tableconvert
