// Fuzzes the content-table loader and the linter: the input replaces one of the shipped tables
// (the one whose first list it names, else the card table) and all fifteen are loaded and
// linted, as `game --check` does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "game/data/contentLinter.h"
#include "game/data/loadJson.h"

namespace fs = std::filesystem;

namespace {

fs::path assets;

// The table whose first list `text` names.
std::string tableOf(std::string_view text) {
    static const std::pair<const char*, const char*> firstLists[] = {
        {"allCard", "card"},         {"allAction", "action"},         {"allPassive", "passive"},
        {"allMonster", "monster"},   {"allTreasure", "treasure"},     {"allProfession", "professionPassive"},
        {"allLevel", "level"},       {"allHero", "hero"},             {"allEnchantment", "enchantment"},
        {"allBuff", "buff"},         {"allAttrShop", "attrShop"},     {"allDifficulty", "difficulty"},
        {"allParam", "param"},       {"allCombatT", "tutorial"},      {"allAchievement", "achievement"}};
    for (auto [list, table] : firstLists)
        if (text.find(std::string("\"") + list + "\"") != std::string_view::npos) return table;
    return "card";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderrLevel(engine::Log::Level::error);
    // In memory where there is such a folder: every save syncs to disk, which would cost most of the time.
    std::error_code shm;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", shm) ? std::filesystem::path("/dev/shm")
                                                                            : std::filesystem::temp_directory_path();
    std::string pattern = (base / "fuzz-tables-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    assets = pattern;
    fs::copy(fs::path(FUZZ_ASSETS_DIR) / "json", assets / "json", fs::copy_options::recursive);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(assets, ec);
    });
    engine::Resources::setRoot(assets);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const fs::path file = assets / "json" / (tableOf(text) + ".json");
    auto shipped = engine::readFile(file);
    if (!shipped || !engine::writeFileAtomic(file, text)) std::abort();
    std::vector<std::string> problems;
    game::loadJson::loadjson(&problems, true);
    game::contentLinter::lintForm(problems);
    game::contentLinter::lint(problems);
    if (!engine::writeFileAtomic(file, *shipped)) std::abort();
    return 0;
}
