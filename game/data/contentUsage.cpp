/*
 * Walks the loaded tables as a graph of names: walkRoots starts from the entry rows, and reachWalk
 * follows each name to the rows it refers to, noting visited names and vocabulary words on the
 * way. Separately, lintWords goes through the tables row by row, reached or not, and checks their
 * words. contentUsage::lint runs both, then compares the walk's sets with the tables and
 * vocabularies to report what was left out. The walk only collects and reports nothing itself, so
 * its results mean something only once walkRoots has finished.
 */
#include "game/data/contentUsage.h"

#include <map>
#include <set>

#include "game/data/contentVocabulary.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

using wordCount = std::map<std::string, int>;

// Walks the reachable rows once, collecting their names and the words they use.
class reachWalk {
public:
    // These sets are both the result and the visited marks of the walk. A name is inserted before
    // its row is looked up, so a name without a row stays in the set; that does no harm, because
    // the final comparison starts from table rows.
    std::set<std::string> cards, monsters, passives, actions, buffs, bosses;
    // Keyed by the address of the vocabulary, so each accessor of contentVocabulary has to hand
    // out the same object on every call, and the same one that coverage() lists. A copy would get
    // an entry of its own and its words would look unused.
    std::map<const vocabularyList*, std::set<std::string>> used;

    // Records the word even if the vocabulary does not have it. Stray words do not raise the
    // coverage count, since that count goes through the vocabulary's own words.
    void use(const vocabularyList& v, const std::string& word) {
        if (!word.empty()) used[&v].insert(word);
    }

    // The insert must come before anything is followed, because rows can refer back to each other.
    // A minion card calls monster() with its own name, monster() finds the card row and calls
    // card() again, and that second call stops here.
    void card(const std::string& name) {
        if (name.empty() || !cards.insert(name).second) return;
        int i = findRowIndex(loadJson::cardAll.allCard, name);
        if (i < 0) return;
        const auto& row = loadJson::cardAll.allCard[size_t(i)];
        for (const auto& p : list(row.passive)) passive(p);
        if (row.type == "随从") monster(name);
        // Only spells have a second row in allMagic under the same name, with their features and
        // actions. For other types the walk of the card ends here.
        if (!(row.type == "法术")) return;
        int m = findRowIndex(loadJson::cardAll.allMagic, name);
        if (m < 0) return;
        const auto& magic = loadJson::cardAll.allMagic[size_t(m)];
        for (const auto& f : list(magic.feature)) use(contentVocabulary::spellFeatures(), f);
        // "首领特供" can stand in the action list without being the name of an action, so it is not
        // followed.
        for (const auto& a : list(magic.actionList))
            if (a != "首领特供") action(a);
    }

    void monster(const std::string& name) {
        if (name.empty() || !monsters.insert(name).second) return;
        int i = findRowIndex(loadJson::monsterAll.allMonster, name);
        if (i < 0) return;
        const auto& row = loadJson::monsterAll.allMonster[size_t(i)];
        for (const auto& f : list(row.feature)) use(contentVocabulary::monsterFeatures(), f);
        for (const auto& p : list(row.passiveList)) passive(p);
        if (findRowIndex(loadJson::cardAll.allCard, name) >= 0) card(name);  // its description and head
    }

    void passive(const std::string& name) {
        if (name.empty() || !passives.insert(name).second) return;
        int i = findRowIndex(loadJson::passiveAll.allPassive, name);
        if (i < 0) return;
        const auto& row = loadJson::passiveAll.allPassive[size_t(i)];
        use(contentVocabulary::passiveEvents(), row.eventType);
        // A key counts only if the event can fire it; otherwise the row would make an event and
        // key pair look used though it never happens. The pair is joined with a full-width colon,
        // which has to match the spelling in passiveEventKeys. For the two events named here the
        // key is replaced, so a "战斗开始后" row is recorded as "战斗开始后：任意" whatever its key.
        if (contentVocabulary::firesKey(row.eventType, row.key)) {
            bool any = row.eventType == "战斗开始后" || row.eventType == "首领觉醒时";
            use(contentVocabulary::passiveEventKeys(), row.eventType.str() + "：" + (any ? "任意" : row.key.str()));
        }
        // The key column also holds values that are not passive keywords, so it is recorded here
        // only when the vocabulary has it.
        if (contentVocabulary::passiveKeywords().has(row.key)) use(contentVocabulary::passiveKeywords(), row.key);
        for (const auto& a : list(row.actionList)) action(a);
    }

    // A buff may be known by name in the vocabulary, have a row in the table, or both, so the two
    // are looked up independently. A row with an empty passive adds nothing, since passive()
    // ignores empty names.
    void buff(const std::string& name) {
        if (name.empty() || !buffs.insert(name).second) return;
        if (contentVocabulary::namedBuffs().has(name)) use(contentVocabulary::namedBuffs(), name);
        int i = findRowIndex(loadJson::buffAll.allBuff, name);
        if (i >= 0) passive(loadJson::buffAll.allBuff[size_t(i)].passive);
    }

    void action(const std::string& name) {
        if (name.empty() || !actions.insert(name).second) return;
        int i = findRowIndex(loadJson::actionAll.allAction, name);
        if (i < 0) return;
        const auto& row = loadJson::actionAll.allAction[size_t(i)];
        const std::string& type = row.actionType;
        use(contentVocabulary::actions(), type);
        use(contentVocabulary::targets(), row.target);
        auto types = list(row.conType);
        auto params = textHelper::split(row.conParam.str(), textHelper::semicolon);
        // Condition types and parameter groups belong together by position: the third type takes
        // the third group. The groups are split by semicolon, and inside a "目标拥有buff" group the
        // first piece names the buff. The size test covers rows with fewer groups than types,
        // which lintWords reports.
        for (size_t c = 0; c < types.size(); ++c) {
            use(contentVocabulary::conditions(), types[c]);
            if (types[c] == "目标拥有buff" && c < params.size()) buff(textHelper::splitList(params[c])[0]);
        }
        // Which parameter holds a reference, and to which table, depends on the action keyword. An
        // action type that refers to another row or vocabulary needs a branch here, or what it
        // names will be reported as unreached. Note that "发动攻击" keeps its target in param2, the
        // others use param1.
        if (type == "召唤随从") monster(row.param1);
        else if (type == "获得卡牌") card(row.param1);
        else if (type == "加局内被动") for (const auto& p : list(row.param1)) passive(p);
        else if (type == "加buff" || type == "buff集中" || type == "buff翻倍" || type == "buff转属性") buff(row.param1);
        else if (type == "继承属性") use(contentVocabulary::targets(), row.param1);
        else if (type == "发动攻击") use(contentVocabulary::targets(), row.param2);
        else if (type == "获得特性") use(contentVocabulary::monsterFeatures(), row.param1);
    }

    // A hero's, treasure's or profession passive's out-of-battle action.
    void outOfBattle(const optText& type, const optText& p1) {
        // There is no visited mark here because walkRoots calls this once per row, and the
        // passives it leads to are guarded by their own set.
        use(contentVocabulary::outOfBattleActions(), type);
        if (type == "勇者加被动") for (const auto& p : list(p1)) passive(p);
        if (type == "被动额外触发") use(contentVocabulary::passiveKeywords(), p1);
        if (type == "勇者加特性") use(contentVocabulary::monsterFeatures(), p1);
    }

    // Drops empty pieces, so callers can loop over the result without testing each name. An empty
    // cell gives an empty list.
    static std::vector<std::string> list(const optText& text) {
        std::vector<std::string> out;
        if (text.empty()) return out;
        for (auto& piece : textHelper::splitList(text))
            if (!piece.empty()) out.push_back(std::move(piece));
        return out;
    }
};

// The roots are rows the game gets to without another row naming them. A new way of handing
// content to the player needs its root here, otherwise that content is reported as unreachable.
void walkRoots(reachWalk& w) {
    const auto& lj = loadJson::professionPassiveAll;
    // Cards and profession passives count as roots when their owner is one of these two fixed
    // words or a profession in the table. A card with another owner is reached only if some row
    // names it.
    std::set<std::string> owners = {"通用", "初始"};
    for (const auto& p : lj.allProfession) owners.insert(p.name);
    for (const auto& c : loadJson::cardAll.allCard)
        if (owners.count(c.profession)) w.card(c.name);
    for (const auto& h : loadJson::heroAll.allHero) {
        w.card(h.specialCard);
        w.outOfBattle(h.actionType, h.param1);
    }
    // Treasures use the same owners with one exchange: "初始" does not make a treasure reachable,
    // while "随机事件" does.
    std::set<std::string> treasureOwners = owners;
    treasureOwners.erase("初始");
    treasureOwners.insert("随机事件");
    for (const auto& t : loadJson::treasureAll.allTreasure) {
        if (!treasureOwners.count(t.profession)) continue;
        for (const auto& p : reachWalk::list(t.passiveList)) w.passive(p);
        w.outOfBattle(t.actionType, t.param1);
    }
    for (const auto& pp : lj.allProfessionPassive)
        if (owners.count(pp.profession)) w.outOfBattle(pp.actionType, pp.param1);
    const auto& stones = loadJson::enchantmentAll.allEnchantment;
    // Row 0 is left out, as it is when lintWords checks the stones.
    for (size_t s = 1; s < stones.size(); ++s) {
        const auto& e = stones[s];
        auto words = textHelper::split(e.actionType.str(), textHelper::semicolon);
        auto params = textHelper::split(e.param.str(), textHelper::semicolon);
        w.use(contentVocabulary::enchantmentConditions(), e.conType);
        // Action words and parameters pair up by index. With two words and one parameter, the
        // second word gets an empty string, which the walk methods ignore. The branches are
        // separate tests, but a word can match only one of them.
        for (size_t i = 0; i < words.size(); ++i) {
            w.use(contentVocabulary::enchantmentActions(), words[i]);
            std::string p = i < params.size() ? params[i] : "";
            if (words[i] == "加被动") for (const auto& n : reachWalk::list(optText(p))) w.passive(n);
            if (words[i] == "添加动作") w.action(p);
            if (words[i] == "附加特性" || words[i] == "死亡状态") w.use(contentVocabulary::monsterFeatures(), p);
            if (words[i] == "打出后动作") w.use(contentVocabulary::spellFeatures(), p);
        }
    }
    // Kept for the boss test below, where a boss must start at a difficulty that exists.
    int difficulties = int(loadJson::difficultyAll.allDifficulty.size());
    for (const auto& d : loadJson::difficultyAll.allDifficulty) {
        w.passive(d.damage);
        for (const auto& s : reachWalk::list(d.newSystem)) w.use(contentVocabulary::newSystems(), s);
    }
    if (auto deck = loadJson::paramText("玩家战斗教学牌组"))
        for (const auto& c : reachWalk::list(optText(*deck))) w.card(c);

    const auto& monsters = loadJson::monsterAll.allMonster;
    // The first monster row is a root of its own, without any row naming it.
    if (!monsters.empty()) w.monster(monsters[0].name);
    const auto& bosses = loadJson::monsterAll.allBoss;
    // Holds pointers into allBoss, which stay valid because nothing in the walk changes the
    // tables.
    std::vector<const bossInformation*> reached;
    if (bosses.size() > 1) reached.push_back(&bosses[1]);  // the combat tutorial's boss
    const auto& levels = loadJson::levelAll.allLevel;
    // Boss names are taken from level 1 on, whereas the award loop further down includes level 0.
    for (size_t r = 1; r < levels.size(); ++r)
        for (const auto& name : reachWalk::list(levels[r].monster)) {
            int b = findRowIndex(bosses, name);
            if (b < 0) continue;
            const auto& row = bosses[size_t(b)];
            // The boss's range has to overlap the existing difficulties and must not be reversed.
            // With 5 difficulties (0 to 4), a boss with range 2 to 9 is reached, 5 to 9 starts too
            // late, and 3 to 2 is empty.
            if (row.difficulty2 >= 0 && row.difficulty1 < difficulties && row.difficulty1 <= row.difficulty2)
                reached.push_back(&row);
        }
    for (const auto* b : reached) {
        // A boss can be listed by several levels, and can also be the tutorial's, so repeats are
        // skipped by name.
        if (!w.bosses.insert(b->name).second) continue;
        w.monster(b->name);
        for (const auto& c : reachWalk::list(b->magicCard)) w.card(c);
        for (const auto& m : reachWalk::list(b->initialMonsterList)) w.monster(m);
        for (const auto& g : b->card)
            for (const auto& m : reachWalk::list(g)) w.monster(m);
    }
    w.buff("额外金钱");  // the boss hands it to its gold-carrying minions
    // These action words count as used without any row carrying them.
    for (const auto& a : contentVocabulary::builtInActions().words) w.use(contentVocabulary::actions(), a);

    for (size_t r = 0; r < levels.size(); ++r)
        for (const auto& cell : levels[r].awardList)
            for (const auto& name : reachWalk::list(cell)) {
                int i = findRowIndex(loadJson::levelAll.allAward, name);
                if (i < 0) continue;
                const auto& aw = loadJson::levelAll.allAward[size_t(i)];
                const std::string& k = aw.awardType;
                w.use(contentVocabulary::awardKinds(), k);
                // Variants are recorded as the award kind, a full-width colon and the variant. One
                // row can add two: param1 "随从" with param2 "传说" gives "卡牌多选一：随从" and "卡牌多选一：传说".
                // Any other param1, including an empty one, counts as "混合", while another param2
                // adds nothing.
                if (k == "卡牌多选一") {
                    w.use(contentVocabulary::awardVariants(),
                          k + "：" + (aw.param1 == "随从" || aw.param1 == "法术" ? aw.param1.str() : std::string("混合")));
                    if (aw.param2 == "普通" || aw.param2 == "传说") w.use(contentVocabulary::awardVariants(), k + "：" + aw.param2.str());
                } else if (k == "附魔多选一" || k == "附魔商店") {
                    // These two kinds carry the variant in param1, but "附魔奖励" below carries it in
                    // param2.
                    w.use(contentVocabulary::awardVariants(), k + "：" + aw.param1.str());
                } else if (k == "附魔奖励") {
                    w.use(contentVocabulary::awardVariants(), k + "：" + aw.param2.str());
                }
            }
    for (const auto& e : loadJson::levelAll.allRandomEvent) w.use(contentVocabulary::eventTypes(), e.type);
    for (const auto& a : loadJson::achievementAll.allAchievement) {
        w.use(contentVocabulary::achievementTypes(), a.type);
        w.use(contentVocabulary::achievementClearTypes(), a.clearType);
        // The condition is the second entry of paramList, and the achievement type decides which
        // vocabulary it belongs to.
        if (a.paramList.size() > 1 && a.type == "通关") w.use(contentVocabulary::clearanceConditions(), a.paramList[1]);
        if (a.paramList.size() > 1 && a.type == "击败首领") w.use(contentVocabulary::bossWinConditions(), a.paramList[1]);
    }
    for (const auto& t : loadJson::tutorialAll.allCombatT) {
        w.use(contentVocabulary::tutorialActions(), t.action);
        w.use(contentVocabulary::tutorialAfterClick(), t.afterClick);
    }
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// A word outside its vocabulary.
void unknown(std::vector<std::string>& problems, const std::string& where, const vocabularyList& v,
             const std::string& word) {
    // An empty word passes without a message, so a column that must be filled needs its own test,
    // as the action keyword has in lintWords.
    if (!word.empty() && !v.has(word)) problems.push_back(where + ": " + quoted(word) + " is not a word of " + quoted(v.title));
}

// Gives the start of a message, such as action.allAction[3] "name". The index is included because
// names may be empty or repeated.
std::string at(const char* list, size_t i, const optText& name) {
    return std::string(list) + "[" + std::to_string(i) + "] \"" + name.str() + "\"";
}

// Goes through the tables directly and not through the walk, so a misspelled word is reported even
// in a row that nothing reaches. The walk would not show it, since it collects words without
// judging them.
void lintWords(std::vector<std::string>& problems) {
    const auto& acts = loadJson::actionAll.allAction;
    for (size_t i = 0; i < acts.size(); ++i) {
        const auto& r = acts[i];
        std::string where = at("action.allAction", i, r.name);
        if (r.actionType.empty()) problems.push_back(where + ": no action keyword");
        unknown(problems, where, contentVocabulary::actions(), r.actionType);
        unknown(problems, where, contentVocabulary::targets(), r.target);
        auto types = reachWalk::list(r.conType);
        for (const auto& t : types) unknown(problems, where, contentVocabulary::conditions(), t);
        // Types and groups are matched by position when the action is walked, so the counts must
        // agree: two types with one group are reported. Rows without conditions are not tested.
        if (!types.empty() && textHelper::split(r.conParam.str(), textHelper::semicolon).size() != types.size())
            problems.push_back(where + ": " + std::to_string(types.size()) + " condition types but a different number of parameter groups");
        if (r.actionType == "继承属性") unknown(problems, where, contentVocabulary::targets(), r.param1);
        if (r.actionType == "发动攻击") unknown(problems, where, contentVocabulary::targets(), r.param2);
    }
    const auto& pas = loadJson::passiveAll.allPassive;
    for (size_t i = 0; i < pas.size(); ++i) {
        std::string where = at("passive.allPassive", i, pas[i].name);
        unknown(problems, where, contentVocabulary::passiveEvents(), pas[i].eventType);
        // Tests the event first, so an unknown event gives one message from the line above and not
        // a second one about its key.
        if (contentVocabulary::passiveEvents().has(pas[i].eventType) &&
            !contentVocabulary::firesKey(pas[i].eventType, pas[i].key))
            problems.push_back(where + ": the event " + quoted(pas[i].eventType) + " never fires the key " + quoted(pas[i].key));
    }
    // Shared by heroes, treasures and profession passives, which have the same action type and
    // first parameter columns. Which vocabulary the parameter is checked against depends on the
    // action; for "勇者改属性" it is a list with each piece checked by itself.
    auto oob = [&](const std::string& where, const optText& type, const optText& p1) {
        unknown(problems, where, contentVocabulary::outOfBattleActions(), type);
        if (type == "被动额外触发") unknown(problems, where, contentVocabulary::passiveKeywords(), p1);
        if (type == "勇者改属性")
            for (const auto& n : textHelper::splitList(p1)) unknown(problems, where, contentVocabulary::attributes(), n);
    };
    const auto& heroes = loadJson::heroAll.allHero;
    for (size_t i = 0; i < heroes.size(); ++i) {
        std::string where = at("hero.allHero", i, heroes[i].name);
        oob(where, heroes[i].actionType, heroes[i].param1);
        // Applies to heroes only; the same action on a treasure or profession passive is accepted.
        if (contentVocabulary::runModifierActions().has(heroes[i].actionType))
            problems.push_back(where + ": " + quoted(heroes[i].actionType) + " is reset when the run starts");
    }
    const auto& trs = loadJson::treasureAll.allTreasure;
    for (size_t i = 0; i < trs.size(); ++i) oob(at("treasure.allTreasure", i, trs[i].name), trs[i].actionType, trs[i].param1);
    const auto& pps = loadJson::professionPassiveAll.allProfessionPassive;
    for (size_t i = 0; i < pps.size(); ++i) oob(at("professionPassive.allProfessionPassive", i, pps[i].name), pps[i].actionType, pps[i].param1);
    const auto& aws = loadJson::levelAll.allAward;
    for (size_t i = 0; i < aws.size(); ++i)
        unknown(problems, at("level.allAward", i, aws[i].name), contentVocabulary::awardKinds(), aws[i].awardType);
    const auto& evs = loadJson::levelAll.allRandomEvent;
    for (size_t i = 0; i < evs.size(); ++i)
        unknown(problems, at("level.allRandomEvent", i, evs[i].name), contentVocabulary::eventTypes(), evs[i].type);
    const auto& stones = loadJson::enchantmentAll.allEnchantment;
    for (size_t i = 1; i < stones.size(); ++i) {
        std::string where = at("enchantment.allEnchantment", i, stones[i].name);
        for (const auto& w : textHelper::split(stones[i].actionType.str(), textHelper::semicolon))
            unknown(problems, where, contentVocabulary::enchantmentActions(), w);
        unknown(problems, where, contentVocabulary::enchantmentConditions(), stones[i].conType);
    }
    for (size_t i = 0; i < loadJson::tutorialAll.allCombatT.size(); ++i) {
        const auto& t = loadJson::tutorialAll.allCombatT[i];
        std::string where = "tutorial.allCombatT[" + std::to_string(i) + "]";
        unknown(problems, where, contentVocabulary::tutorialActions(), t.action);
        unknown(problems, where, contentVocabulary::tutorialAfterClick(), t.afterClick);
    }
    const auto& magics = loadJson::cardAll.allMagic;
    for (size_t i = 0; i < magics.size(); ++i)
        for (const auto& f : reachWalk::list(magics[i].feature))
            unknown(problems, at("card.allMagic", i, magics[i].name), contentVocabulary::spellFeatures(), f);
    const auto& mons = loadJson::monsterAll.allMonster;
    for (size_t i = 0; i < mons.size(); ++i)
        for (const auto& f : reachWalk::list(mons[i].feature))
            unknown(problems, at("monster.allMonster", i, mons[i].name), contentVocabulary::monsterFeatures(), f);
    const auto& diffs = loadJson::difficultyAll.allDifficulty;
    for (size_t i = 0; i < diffs.size(); ++i)
        for (const auto& s : reachWalk::list(diffs[i].newSystem))
            unknown(problems, at("difficulty.allDifficulty", i, diffs[i].name), contentVocabulary::newSystems(), s);
    const auto& attrs = loadJson::attrShopAll.allAttrShop;
    for (size_t i = 0; i < attrs.size(); ++i)
        unknown(problems, at("attrShop.allAttrShop", i, attrs[i].name), contentVocabulary::attributes(), attrs[i].name);
}

// Works for any row type with a name that can be looked up in a set of strings. Reach is by name,
// so rows sharing a name are reported together or not at all.
template <class Row>
void unreached(std::vector<std::string>& problems, const char* list, const std::vector<Row>& rows,
               const std::set<std::string>& reached) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (!reached.count(rows[i].name)) problems.push_back(at(list, i, rows[i].name) + ": no row the game can reach uses it");
}

}  // namespace

// The walk starts from an empty reachWalk on each call, so results do not carry over when tables
// are reloaded and checked again. walkRoots must run before the comparisons, or every named row
// would be reported as unreached.
void contentUsage::lint(std::vector<std::string>& problems, std::vector<std::string>* report) {
    lintWords(problems);
    reachWalk w;
    walkRoots(w);
    unreached(problems, "card.allCard", loadJson::cardAll.allCard, w.cards);
    unreached(problems, "action.allAction", loadJson::actionAll.allAction, w.actions);
    unreached(problems, "passive.allPassive", loadJson::passiveAll.allPassive, w.passives);
    unreached(problems, "monster.allMonster", loadJson::monsterAll.allMonster, w.monsters);
    unreached(problems, "buff.allBuff", loadJson::buffAll.allBuff, w.buffs);
    std::vector<std::string> bossNames;
    const auto& bosses = loadJson::monsterAll.allBoss;
    // Starts at 1 because boss row 0 is not expected to be drawn. Bosses enter this set only
    // through walkRoots, by the level lists or as the tutorial's boss.
    for (size_t i = 1; i < bosses.size(); ++i)
        if (!w.bosses.count(bosses[i].name))
            problems.push_back(at("monster.allBoss", i, bosses[i].name) + ": no map row or difficulty can draw it");
    for (const auto* v : contentVocabulary::coverage()) {
        // The lookup creates an empty set for a vocabulary the walk never touched, so each of its
        // words is then reported as unused and the count is 0.
        const auto& got = w.used[v];
        size_t n = 0;
        for (const auto& word : v->words) {
            if (got.count(word)) ++n;
            else problems.push_back("vocabulary " + quoted(v->title) + ": " + quoted(word) + " is used by no row the game can reach");
        }
        // With 3 of 4 words used the line ends in "3 of 4 used"; "(complete)" is added only when
        // the numbers are equal.
        if (report)
            report->push_back("vocabulary " + quoted(v->title) + ": " + std::to_string(n) + " of " +
                              std::to_string(v->words.size()) + " used" + (n == v->words.size() ? " (complete)" : ""));
    }
}

}  // namespace game
