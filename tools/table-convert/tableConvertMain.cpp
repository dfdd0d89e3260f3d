/*
 * Parses the options, runs one conversion in the chosen direction and turns its result into
 * messages and an exit code. Both directions use the same two folders and the same report, which
 * the conversion fills and this code prints afterwards. The code is 0 for success or help, 1 for a
 * failed conversion and 2 for a bad command line.
 */
#include "tools/table-convert/tableConvertMain.h"

#include "tools/table-convert/saveJson.h"

namespace tableconvert {

namespace {

constexpr const char* usage =
    "usage: table-convert [--excel DIR] [--json DIR] [--export]\n"
    "  converts the fifteen content workbooks under DIR (default Excel/) into the JSON tables\n"
    "  under DIR (default assets/json/); nothing is written unless every workbook converts.\n"
    "  --export   the way back: writes the workbooks from the JSON tables\n";

}  // namespace

int runTableConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    fs::path excelDir = "Excel";
    fs::path jsonDir = fs::path("assets") / "json";
    bool exporting = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A folder option needs a value after it; as the last argument it falls through to the
        // usage error. `++i` consumes the value, so the loop doesn't take it for an option.
        if ((a == "--excel" || a == "--json") && i + 1 < args.size()) {
            (a == "--excel" ? excelDir : jsonDir) = args[++i];
        } else if (a == "--export") {
            exporting = true;
        } else if (a == "--help" || a == "-h") {
            out << usage;
            return 0;
        } else {
            err << "table-convert: unknown or incomplete option \"" << a << "\"\n" << usage;
            return 2;
        }
    }

    conversionReport report;
    bool ok = exporting ? saveJson::exportExcel(jsonDir, excelDir, report)
                        : saveJson::saveAsJson(excelDir, jsonDir, report);
    // Warnings are printed on success too and don't affect the exit code.
    for (const auto& w : report.warnings) err << "warning: " << w << "\n";
    for (const auto& e : report.errors) err << "error: " << e << "\n";
    if (!ok) {
        err << "table-convert: " << report.errors.size() << " problem(s); no file was changed\n";
        return 1;
    }
    if (exporting) out << "wrote the fifteen workbooks to " << excelDir.string() << "\n";
    else out << "wrote the fifteen tables to " << jsonDir.string() << "\n";
    return 0;
}

}  // namespace tableconvert
