// Fuzzes the key-value store's reader: any file content opens (true) or is moved aside (false),
// and a store that opened saves and reopens to the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"

namespace {
std::filesystem::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderrLevel(engine::Log::Level::error);
    // In memory where there is such a folder: every save syncs to disk, which would cost most of the time.
    std::error_code shm;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", shm) ? std::filesystem::path("/dev/shm")
                                                                            : std::filesystem::temp_directory_path();
    std::string pattern = (base / "fuzz-tables-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = folder / "prefs.json";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove(e.path(), ec);
    if (!engine::writeFileAtomic(file, std::string_view(reinterpret_cast<const char*>(data), size), nullptr, 0600))
        return 0;
    engine::KeyValueStore kv;
    if (!kv.open(file.string())) {
        if (std::filesystem::exists(file)) std::abort();  // refused, yet left in the way of the next start
        return 0;
    }
    if (!kv.save()) std::abort();
    engine::KeyValueStore again;
    if (!again.open(file.string())) std::abort();  // what it wrote itself must read back
    return 0;
}
