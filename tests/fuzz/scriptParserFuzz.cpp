// Fuzzes the automation script parser: any text is accepted or refused with a line number.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ScriptRunner runner;
    (void)runner.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    return 0;
}
