/*
 * Fills the static table holders from the JSON resources and reports which of them a run can use.
 * Each load parses the text into tokens, lets a field reader fill a fresh holder and moves that
 * over the old one, so rows of an earlier load never mix with new ones. Tables that could not be
 * read are noted in `unreadTables`, which `unusableTables` combines with its own check for
 * required rows, so ask it only after `loadjson`. Parameter lookups scan the loaded rows on each
 * call.
 */
#include "game/data/loadJson.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/data/fieldReader.h"
#include "game/data/jsonTokens.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

// Problems go to the caller's list when it asks for them (the content check prints them), else
// to the log.
void report(std::vector<std::string>* problems, const std::string& line) {
    if (problems) problems->push_back(line);
    else engine::Log::warn(line);
}

// Reads resource "json/" + name into a new holder and stores it in `slot`.
template <class Holder>
void loadTable(const std::string& name, Holder& slot, std::vector<std::string>* problems, bool lint) {
    Holder fresh;
    const std::string where = "table \"" + name + "\"";
    auto text = engine::Resources::loadText("json/" + name);
    if (!text) {
        report(problems, where + ": missing");
        loadJson::unreadTables.push_back(name);
        // The slot is replaced on failure too; otherwise rows of the previous load would stay in
        // use under a table reported as missing.
        slot = std::move(fresh);
        return;
    }
    jsonTokens tokens;
    std::string error;
    if (!tokens.parse(*text, error)) {
        report(problems, where + ": not valid JSON: " + error);
        loadJson::unreadTables.push_back(name);
        slot = std::move(fresh);
        return;
    }
    fieldReader reader(tokens, lint);
    reader.readRoot(fresh);
    // Problems found by the reader are only reported: the table still counts as read, and its name
    // stays out of `unreadTables`.
    for (const auto& p : reader.problems) report(problems, where + ": " + p);
    slot = std::move(fresh);
}

}  // namespace

const std::vector<std::string>& loadJson::tableNames() {
    // Keep this list in step with the calls in `loadjson`: `unusableTables` walks these names, so
    // a table loaded there but absent here would never be listed, even when its file is missing.
    static const std::vector<std::string> names = {"card",  "action",      "passive",     "monster", "treasure",
                                                   "professionPassive", "level", "hero", "enchantment", "buff",
                                                   "attrShop", "difficulty", "param", "tutorial", "achievement"};
    return names;
}

void loadJson::loadjson(std::vector<std::string>* problems, bool lint) {
    // `loadTable` only appends, so without this a table that failed once would still count as
    // unread after a good load.
    unreadTables.clear();
    loadTable("card", cardAll, problems, lint);
    loadTable("action", actionAll, problems, lint);
    loadTable("passive", passiveAll, problems, lint);
    loadTable("monster", monsterAll, problems, lint);
    loadTable("treasure", treasureAll, problems, lint);
    loadTable("professionPassive", professionPassiveAll, problems, lint);
    loadTable("level", levelAll, problems, lint);
    loadTable("hero", heroAll, problems, lint);
    loadTable("enchantment", enchantmentAll, problems, lint);
    loadTable("buff", buffAll, problems, lint);
    loadTable("attrShop", attrShopAll, problems, lint);
    loadTable("difficulty", difficultyAll, problems, lint);
    loadTable("param", paramAll, problems, lint);
    loadTable("tutorial", tutorialAll, problems, lint);
    loadTable("achievement", achievementAll, problems, lint);
}

std::vector<std::string> loadJson::unusableTables() {
    // Every table is part of the game, so one that did not load is a broken install; of those
    // that loaded, a run needs rows in these lists before anything else can work.
    const std::pair<const char*, bool> needed[] = {
        {"card", !cardAll.allCard.empty()},
        {"monster", !monsterAll.allMonster.empty() && !monsterAll.allBoss.empty()},
        {"professionPassive", !professionPassiveAll.allProfession.empty()},
        {"level", !levelAll.allLevel.empty()},
        {"hero", !heroAll.allHero.empty()},
        {"difficulty", !difficultyAll.allDifficulty.empty()},
    };
    std::vector<std::string> out;
    for (const auto& name : tableNames()) {
        // Either cause marks the table, and the name is added once: a missing "monster" is both
        // unread and without rows, yet gives one "monster.json". A "buff" table that parsed but
        // holds no rows is not listed.
        bool unusable = std::find(unreadTables.begin(), unreadTables.end(), name) != unreadTables.end();
        for (const auto& [table, rows] : needed)
            if (name == table && !rows) unusable = true;
        if (unusable) out.push_back(name + ".json");
    }
    return out;
}

void loadJson::clear() {
    unreadTables.clear();
    cardAll = {};
    actionAll = {};
    passiveAll = {};
    monsterAll = {};
    treasureAll = {};
    professionPassiveAll = {};
    levelAll = {};
    heroAll = {};
    enchantmentAll = {};
    buffAll = {};
    attrShopAll = {};
    difficultyAll = {};
    paramAll = {};
    tutorialAll = {};
    achievementAll = {};
}

// Scans in table order. A row whose value is null gives an empty string, not nothing, so the
// result tells a missing row from an empty value.
std::optional<std::string> loadJson::paramText(std::string_view name) {
    for (const auto& p : paramAll.allParam)
        if (p.name == name) return p.value.str();
    return std::nullopt;
}

std::optional<int32_t> loadJson::paramInt(std::string_view name) {
    auto text = paramText(name);
    // A missing row stays "nothing" instead of becoming 0, which lets `player::initialize` leave
    // the gold alone when there is no such row.
    if (!text) return std::nullopt;
    return textHelper::toInt(*text);
}

}  // namespace game
