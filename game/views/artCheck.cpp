/*
 * Gathers the art paths the game needs and tests whether they can be served. requiredPaths()
 * merges the table columns, the fixed names and what the effect templates use; check() takes such
 * a list and looks first for a shipped file, then for a catalogue entry. effectTemplates() feeds
 * both requiredPaths() and checkEffects(). Faults are collected as text lines in the caller's
 * vectors, so one run reports them together instead of stopping at the first.
 */
#include "game/views/artCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>

#include "engine/fx/EffectTemplate.h"
#include "engine/io/ArtCatalogue.h"
#include "engine/io/Resources.h"
#include "game/data/loadJson.h"
#include "game/data/pictureColumns.h"
#include "game/views/musicControl.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

// The names the screens load by themselves, outside any table.
const std::vector<std::string>& fixedNames() {
    // Built once, on the first call. Repeats in here do no harm, since requiredPaths() drops them.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v = {
            "profession/随从", "profession/随从精通", "profession/法术", "profession/法术精通", "profession/卡背",
            "ui/底栏", "ui/结算面板", "ui/结束回合", "ui/结束回合高亮", "ui/战斗背景", "ui/抽牌堆", "ui/弃牌堆",
            "ui/金币", "ui/锁", "ui/完成", "ui/下箭头", "ui/箭头", "ui/替换", "ui/未发现", "ui/未解锁", "ui/教学手指",
            "battle/伤害", "battle/格挡", "battle/反伤", "battle/护甲", "tutorial/觉醒",
            "shop/卡牌商人", "shop/宝物商人", "shop/属性商人", "shop/附魔商人",
        };
        // Each quality adds three pictures, so 普通 gives "card/品质-普通", "ui/品质-普通" and
        // "monster/背景-普通".
        for (const char* q : {"普通", "稀有", "传说"}) {
            v.push_back(std::string("card/品质-") + q);
            v.push_back(std::string("ui/品质-") + q);
            v.push_back(std::string("monster/背景-") + q);
        }
        for (const std::string& p : uiStyle::spritePaths()) v.push_back(p);
        for (int i = 1; i <= 5; ++i) v.push_back("level/首领背景" + std::to_string(i));
        // Asking trackFor() keeps this list in step with the music player when a scene's track
        // changes.
        for (const char* scene : {"mainMenu", "beforeBattle", "levelScene", "battlefield", "gameOver"})
            v.push_back("voice/bgm/" + musicControl::trackFor(scene));
        for (const char* s : {"UI-选中", "其他-获得奖励", "其他-获得奖励2", "其他-获得奖励3", "其他-解锁新内容",
                              "其他-成就达成", "其他-胜利", "其他-失败", "按钮-回合结束", "战斗-手牌展示", "战斗-抽牌",
                              "战斗-打出法术牌", "战斗-加血", "回能", "战斗-额外金钱", "战斗-伤害", "战斗-格挡",
                              "战斗-反伤", "战斗-加护甲", "其他-金币"})
            v.push_back(std::string("voice/") + s);
        return v;
    }();
    return names;
}

// The effect templates the screens load by themselves.
const char* const kScreenEffects[] = {"particle/觉醒", "particle/加能量"};

// Searching from position 0 only makes this a prefix test.
bool isSound(const std::string& path) { return path.rfind("voice/", 0) == 0; }

// The folder a path is counted under in the coverage lines.
std::string folderOf(const std::string& path) {
    // The narrower prefixes must be tried before the first-folder rule: "voice/bgm/x" counts under
    // "voice/bgm/", while "voice/UI-选中" falls through to "voice/". A path without a slash is its
    // own group.
    for (const char* f : {"monster/bossHead/", "card/monster/", "voice/bgm/", "voice/monster/上场-", "voice/monster/死亡-"})
        if (path.rfind(f, 0) == 0) return f;
    size_t slash = path.find('/');
    return slash == std::string::npos ? path : path.substr(0, slash + 1);
}

}  // namespace

std::vector<std::string> artCheck::requiredPaths() {
    std::vector<std::string> out;
    std::set<std::string> seen;
    // The set drops repeats while the vector keeps the order in which paths were first seen.
    auto add = [&](const std::string& p) {
        if (!p.empty() && seen.insert(p).second) out.push_back(p);
    };
    for (const pictureColumn& col : pictureColumns()) {
        if (col.folder == "particle/") continue;  // effect templates: the content linter checks them
        auto text = engine::Resources::loadText("json/" + std::string(col.table));
        if (!text) continue;
        // With exceptions off, broken JSON becomes a discarded value that fails is_object(), so an
        // unreadable table adds no paths instead of ending the check.
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_object() || !j.contains(col.list) || !j[std::string(col.list)].is_array()) continue;
        for (const auto& row : j[std::string(col.list)]) {
            // Rows lacking the column, or holding something other than text there, are passed over
            // one by one; the rest of the table still counts.
            if (!row.is_object() || !row.contains(col.field) || !row[std::string(col.field)].is_string()) continue;
            std::string value = row[std::string(col.field)].get<std::string>();
            // A bare folder is an empty cell: the row has no picture.
            if (value.empty() || value.back() == '/' || value.back() == '-') continue;
            // Voices are sounds, played from under "voice/".
            bool voice = col.field == "birthVoice" || col.field == "dieVoice";
            // These two columns leave out the leading folder, so a cell "a/b" is required as
            // "voice/a/b".
            add(voice ? "voice/" + value : value);
        }
    }
    for (const std::string& p : fixedNames()) add(p);
    // A template that does not load is skipped here and left to checkEffects(). Its sound is added
    // as written, without a "voice/" prefix, and an empty one is dropped by add().
    for (const std::string& t : effectTemplates())
        if (auto effect = engine::EffectTemplate::load(t)) {
            for (const std::string& p : effect->pictures()) add(p);
            add(effect->sound);
        }
    return out;
}

// The order is action rows, then the screens' own, then shipped files; a name found twice keeps
// its first place.
std::vector<std::string> artCheck::effectTemplates() {
    std::vector<std::string> out;
    auto add = [&](const std::string& p) {
        if (!p.empty() && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    };
    if (auto text = engine::Resources::loadText("json/action")) {
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object() && j.contains("allAction") && j["allAction"].is_array())
            for (const auto& row : j["allAction"])
                if (row.is_object() && row.contains("particle") && row["particle"].is_string())
                    add(row["particle"].get<std::string>());
    }
    for (const char* t : kScreenEffects) add(t);
    // With the error code, a missing particle folder gives an empty loop instead of an exception.
    std::error_code ec;
    std::vector<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::root() / "particle", ec))
        if (entry.path().extension() == ".json") shipped.push_back("particle/" + entry.path().stem().string());
    // Directory order is unspecified, so sorting keeps the result the same from one machine to the
    // next.
    std::sort(shipped.begin(), shipped.end());
    for (const std::string& t : shipped) add(t);
    return out;
}

void artCheck::checkEffects(std::vector<std::string>& problems, std::vector<std::string>* report) {
    // The buff summary needs both a report to write to and a loaded buff table; the template
    // checks below run either way.
    if (report && !loadJson::buffAll.allBuff.empty()) {
        // Having no effect is a buff's normal case; listed so a designer sees which ones do.
        std::string with, without;
        size_t shown = 0;
        for (const auto& row : loadJson::buffAll.allBuff) {
            bool has = engine::Resources::resolve("particle/" + row.name, {".json"}).has_value();
            std::string& list = has ? with : without;
            list += (list.empty() ? "" : ", ") + row.name;
            // `has` adds 1 or 0, so with three buffs of which two have a file the line reads "2 of
            // 3 buffs".
            shown += has;
        }
        report->push_back("buff effects: " + std::to_string(shown) + " of " + std::to_string(loadJson::buffAll.allBuff.size()) +
                          " buffs (" + with + "); icon only: " + (without.empty() ? "none" : without));
    }
    for (const std::string& t : effectTemplates()) {
        // Decides whether a missing file is reported here: for the screens' own templates it is,
        // for the others it is passed over without a line.
        bool screens = std::find(std::begin(kScreenEffects), std::end(kScreenEffects), t) != std::end(kScreenEffects);
        if (!engine::Resources::resolve(t, {".json"})) {
            if (screens) problems.push_back("art: the effect \"" + t + "\" has no file");
            continue;
        }
        auto effect = engine::EffectTemplate::load(t);
        if (!effect) {
            problems.push_back("art: the effect \"" + t + "\" does not read (the log says why)");
            continue;
        }
        // Follows the impact effect one step only; an empty name means the effect has none.
        if (!effect->impactEffect.empty() && !engine::EffectTemplate::load(effect->impactEffect))
            problems.push_back("art: the effect \"" + t + "\" lands as \"" + effect->impactEffect + "\", which does not load");
    }
}

void artCheck::check(const std::vector<std::string>& paths, std::vector<std::string>& problems,
                     std::vector<std::string>& warnings, std::vector<std::string>& report) {
    using engine::ArtCatalogue;
    using engine::ArtEntry;
    // A set, so a source that many entries use still gives a single warning.
    std::set<std::string> missingSources;
    // Whether an entry's source is there: faults only count where the source is installed.
    auto installed = [&](const ArtEntry& e) {
        // Icon entries are all checked against the one source "icons", whatever their `source`
        // field holds. Drawings come from code and so always count as installed.
        std::string source = e.kind == ArtEntry::Kind::icon ? "icons" : e.source;
        if (e.kind == ArtEntry::Kind::drawing || ArtCatalogue::sourceInstalled(source)) return true;
        missingSources.insert(source);
        return false;
    };
    // Returns the fault's text, or an empty string. Empty also covers an entry whose source is not
    // installed, so a caller that needs to know the entry really works must ask installed() as
    // well.
    auto entryFault = [&](const std::string& path, const ArtEntry& e) -> std::string {
        switch (e.kind) {
            case ArtEntry::Kind::file:
                if (installed(e) && !ArtCatalogue::sourceFile(e))
                    return "art: \"" + path + "\": " + ArtCatalogue::sourcePackage(e.source) + " has no file \"" + e.file + "\"";
                break;
            case ArtEntry::Kind::icon:
                if (installed(e) && !ArtCatalogue::hasIcon(e.icon))
                    return "art: \"" + path + "\": the icon set has no icon \"" + e.icon + "\"";
                break;
            case ArtEntry::Kind::drawing:
                if (!ArtCatalogue::hasDrawing(e.drawing)) return "art: \"" + path + "\": no drawing named \"" + e.drawing + "\"";
                break;
        }
        return {};
    };

    std::map<std::string, std::pair<int, int>> coverage;  // folder -> served, wanted
    for (const std::string& path : paths) {
        // The reference points into the map, and a folder seen for the first time starts at 0
        // served, 0 wanted.
        auto& [served, wanted] = coverage[folderOf(path)];
        ++wanted;
        bool sound = isSound(path);
        bool asset = sound ? engine::Resources::resolve(path, {".ogg", ".wav", ".mp3"}).has_value()
                           : engine::Resources::resolve(path, {".png", ".jpg", ".jpeg"}).has_value();
        // A shipped file settles the path, and the catalogue is not asked.
        if (asset) {
            ++served;
            continue;
        }
        const ArtEntry* e = ArtCatalogue::find(path);
        if (!e) {
            problems.push_back("art: \"" + path + "\" is mapped by nothing (no file under assets/, no catalogue entry)");
            continue;
        }
        // A faulty entry is only left uncounted here; the catalogue loop below reports it, so the
        // same fault is not listed twice. Of three "ui/" paths, one with a file, one from a source
        // not installed and one mapped by nothing, the line reads "1 of 3 served".
        if (entryFault(path, *e).empty() && installed(*e)) ++served;
    }
    // Covers the whole catalogue, including entries that none of `paths` asks for.
    for (const auto& [path, e] : ArtCatalogue::entries())
        if (std::string fault = entryFault(path, e); !fault.empty()) problems.push_back(fault);
    // Must follow both loops, since each can add to the set through installed().
    for (const std::string& s : missingSources)
        warnings.push_back("art: source " + ArtCatalogue::sourcePackage(s) +
                           " is not installed; its entries were not checked (scripts/install-deps installs it)");
    for (const auto& [folder, c] : coverage)
        report.push_back("art " + folder + ": " + std::to_string(c.first) + " of " + std::to_string(c.second) + " served");
}

}  // namespace game
