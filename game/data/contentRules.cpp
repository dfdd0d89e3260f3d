/*
 * Checks the links between content rows that a range cannot express: names that must have a row in
 * another table, words that must appear in a name, parallel lists that must match in length, and
 * texts whose placeholders must have values. lint runs five independent passes over the tables in
 * loadJson, so these must be loaded beforehand. Each pass walks its rows, builds the row's place
 * with at(), splits list texts with names() and appends a line to the shared problems vector for
 * each broken rule. placeholderProblems works on a single card and returns its findings without a
 * place, which the caller adds.
 */
#include "game/data/contentRules.h"

#include <algorithm>
#include <set>

#include "engine/io/Resources.h"
#include "game/data/contentVocabulary.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

std::string at(const char* list, size_t i, const optText& name) {
    return std::string(list) + "[" + std::to_string(i) + "] \"" + name.str() + "\"";
}

// Splits a list text and drops empty pieces, so a stray separator does not lead to a lookup of an
// empty name. Checks that compare the number of values call textHelper::splitList directly,
// because there an empty piece still takes up a position.
std::vector<std::string> names(const optText& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    for (auto& n : textHelper::splitList(text))
        if (!n.empty()) out.push_back(std::move(n));
    return out;
}

// The table argument is only text for the message and must be kept in step with the rows that are
// passed.
template <class Row>
void needRow(std::vector<std::string>& problems, const std::string& where, const std::vector<Row>& rows,
             const std::string& name, const char* table) {
    if (findRowIndex(rows, name) < 0) problems.push_back(where + ": \"" + name + "\" has no row in " + table);
}

// The meaning of param1 and param2 depends on actionType, so each check first tests the action
// word; an action whose word is not tested here gets only the particle and condition checks.
void lintActions(std::vector<std::string>& problems) {
    const auto& rows = loadJson::actionAll.allAction;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        std::string where = at("action.allAction", i, r.name);
        const std::string& k = r.actionType;
        if (contentVocabulary::recordEditingActions().has(k) && r.duration >= 0)
            problems.push_back(where + ": \"" + k + "\" edits the event's record and needs a negative duration");
        // An empty particle means no effect is named and passes; a named one must resolve to a
        // file with the .json extension.
        if (!r.particle.empty() && !engine::Resources::resolve(r.particle, {".json"}))
            problems.push_back(where + ": the effect \"" + r.particle.str() + "\" has no file");
        if (k == "召唤随从") needRow(problems, where, loadJson::monsterAll.allMonster, r.param1, "monster.allMonster");
        if (k == "获得卡牌") needRow(problems, where, loadJson::cardAll.allCard, r.param1, "card.allCard");
        if (k == "加局内被动")
            for (const auto& n : names(r.param1)) needRow(problems, where, loadJson::passiveAll.allPassive, n, "passive.allPassive");
        if (k == "加buff" || k == "buff集中" || k == "buff翻倍" || k == "buff转属性")
            needRow(problems, where, loadJson::buffAll.allBuff, r.param1, "buff.allBuff");
        if (k == "改变属性") {
            auto attrs = names(r.param1);
            for (const auto& n : attrs)
                if (!contentVocabulary::attributes().has(n)) problems.push_back(where + ": \"" + n + "\" is not an attribute");
            // Surplus values are accepted: three attributes with two values are reported, two
            // attributes with three values are not.
            if (textHelper::splitList(r.param2).size() < attrs.size())
                problems.push_back(where + ": fewer values than attribute names");
        }
        if (k == "触发能力" && !(r.param1 == "战吼" || r.param1 == "亡语" || r.param1 == "受击" || r.param1 == "结算" ||
                                 r.param1 == "施法"))
            problems.push_back(where + ": \"触发能力\" takes \"战吼\", \"亡语\", \"受击\", \"结算\" or \"施法\"");
        // param2 may be left empty here; only a filled one has to be a known target keyword.
        if (k == "buff集中" && !r.param2.empty() && !contentVocabulary::targets().has(r.param2.str()))
            problems.push_back(where + ": \"" + r.param2.str() + "\" is not a target keyword");
        // Conditions and their parameters run in parallel: the second word of conType belongs to
        // the second semicolon group of conParam. For \"目标拥有buff\" the first piece of that group
        // names the buff. The loop ends with the shorter of the two lists.
        auto types = names(r.conType);
        auto params = textHelper::split(r.conParam.str(), textHelper::semicolon);
        for (size_t c = 0; c < types.size() && c < params.size(); ++c)
            if (types[c] == "目标拥有buff")
                needRow(problems, where, loadJson::buffAll.allBuff, textHelper::splitList(params[c])[0], "buff.allBuff");
    }
}

// Gathers the card names from the magicCard lists of all bosses, then checks the allCard rows with
// those names. The rules need two rows of the same name, the cost from allCard and the features
// from allMagic.
void lintBossCards(std::vector<std::string>& problems) {
    std::set<std::string> deckCards;
    for (const auto& b : loadJson::monsterAll.allBoss)
        for (const auto& n : names(b.magicCard)) deckCards.insert(n);
    const auto& cards = loadJson::cardAll.allCard;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!deckCards.count(cards[i].name)) continue;
        int m = findRowIndex(loadJson::cardAll.allMagic, cards[i].name);
        // A boss card without an allMagic row has no return features to judge.
        if (m < 0) continue;
        const auto& magic = loadJson::cardAll.allMagic[size_t(m)];
        bool back = false;
        for (const auto& f : names(magic.feature)) back |= f == "返回";
        std::string where = at("card.allCard", i, cards[i].name);
        if (back) problems.push_back(where + ": a boss card cannot use \"返回\" (the boss has no return pile)");
        // The two rules are separate: a card with energy 0 and \"返回\" brings two lines, one with
        // energy 0 and returnToHand 2 brings only this one, and one with energy -1 and
        // returnToHand 2 brings none.
        if (cards[i].energy == 0 && (back || magic.returnToHand > 0))
            problems.push_back(where + ": a boss card that costs 0 and returns to the hand plays for ever");
    }
}

// Looks for the lower-case letter only; a capital T passes. In UTF-8 text a Chinese character
// cannot match by accident, since its bytes all lie above the ASCII range.
bool hasLatinT(const std::string& s) { return s.find('t') != std::string::npos; }

void lintTutorial(std::vector<std::string>& problems) {
    std::set<std::string> deck, characters;
    // Without this parameter the deck stays empty, and each \"出牌\" step that names a card is then
    // reported.
    if (auto d = loadJson::paramText("玩家战斗教学牌组"))
        for (const auto& n : names(optText(*d))) {
            deck.insert(n);
            characters.insert(n);
        }
    const auto& bosses = loadJson::monsterAll.allBoss;
    // The boss is read at index 1, so the table needs at least two rows before it may be touched.
    if (bosses.size() > 1) {
        characters.insert(bosses[1].name);
        for (const auto& g : bosses[1].card)
            for (const auto& n : names(g)) characters.insert(n);
    }
    if (!loadJson::monsterAll.allMonster.empty()) characters.insert(loadJson::monsterAll.allMonster[0].name);
    if (bosses.size() > 1)
        for (const auto& n : names(bosses[1].initialMonsterList)) characters.insert(n);
    characters.insert("勇者");
    const auto& steps = loadJson::tutorialAll.allCombatT;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& s = steps[i];
        std::string where = "tutorial.allCombatT[" + std::to_string(i) + "]";
        if (hasLatinT(s.content)) problems.push_back(where + ": the text holds a Latin \"t\", which becomes a line break");
        // Null and the empty text are told apart here, although both can stand for a step without
        // a parameter.
        if (s.param.isNull()) problems.push_back(where + ": param is null, not \"\"");
        if (s.action == "结束回合" && !s.param.empty())
            problems.push_back(where + ": \"结束回合\" matches only an empty param");
        // \"任意\" stands for any card and so needs no place in the deck.
        if (s.action == "出牌" && !(s.param == "任意") && !deck.count(s.param))
            problems.push_back(where + ": the card \"" + s.param.str() + "\" is not in the tutorial deck");
        if ((s.action == "点击图标" || s.action == "按住随从图标") && !characters.count(s.param))
            problems.push_back(where + ": \"" + s.param.str() + "\" is no character of the tutorial battle");
        // An empty action is fine for other steps; these two afterClick words wait for the player,
        // so an action must say for what.
        if ((s.afterClick == "等待触发" || s.afterClick == "自由操作") && s.action.empty())
            problems.push_back(where + ": waits for an input but names none");
    }
    const auto& pages = loadJson::tutorialAll.allImageT;
    for (size_t i = 0; i < pages.size(); ++i)
        if (hasLatinT(pages[i].content))
            problems.push_back("tutorial.allImageT[" + std::to_string(i) + "]: the text holds a Latin \"t\", which becomes a line break");
}

// Every word a character's status line can show needs a tip row to explain it.
void lintStatusWords(std::vector<std::string>& problems) {
    const auto& tips = loadJson::cardAll.allTips;
    // The key must equal the word exactly; a longer key that merely contains it does not count.
    auto hasRow = [&](const std::string& word) {
        return std::any_of(tips.begin(), tips.end(), [&](const tipsInformation& t) { return t.key == word; });
    };
    std::vector<std::string> words = {"嘲讽", "魔免", "猎头", "冲锋", "碾压", "横扫", "重生", "召唤物"};
    // A buff without an image is not required to have a tip row.
    for (const auto& b : loadJson::buffAll.allBuff)
        if (!b.image.empty()) words.push_back(b.name.str());
    for (const auto& w : words)
        if (!w.empty() && !hasRow(w)) problems.push_back("card.allTips: the status word \"" + w + "\" has no tip row");
}

void lintTips(std::vector<std::string>& problems) {
    const auto& tips = loadJson::cardAll.allTips;
    for (size_t i = 0; i < tips.size(); ++i)
        if (tips[i].key.empty()) problems.push_back("card.allTips[" + std::to_string(i) + "]: the key is empty");
    lintStatusWords(problems);
    // Runs over ordered pairs because containment has a direction: with keys \"ab\" and \"abc\"
    // only the pair with \"ab\" first is reported.
    for (size_t i = 0; i < tips.size(); ++i)
        for (size_t j = 0; j < tips.size(); ++j) {
            if (i == j) continue;
            const std::string& a = tips[i].key;
            const std::string& b = tips[j].key;
            // An empty key lies inside every text, so it would be reported against each other key;
            // the loop above has already listed it.
            if (a.empty()) continue;
            // Equal keys meet in both orders, and i < j keeps one line per pair. Three equal keys
            // still give three lines, one for each pair.
            if (a == b && i < j) problems.push_back("card.allTips: the key \"" + a + "\" appears twice");
            else if (a != b && textHelper::contains(b, a))
                problems.push_back("card.allTips: the key \"" + a + "\" lies inside the key \"" + b + "\"");
        }
}

// Covers awards, events, difficulties, heroes, professions, treasures, profession passives,
// enchantments and card texts in turn. Several of the rules look for a word inside a name, so
// renaming a row can break them although no reference to it changes.
void lintNamesForRules(std::vector<std::string>& problems) {
    const auto& awards = loadJson::levelAll.allAward;
    for (size_t i = 0; i < awards.size(); ++i) {
        const auto& a = awards[i];
        std::string where = at("level.allAward", i, a.name);
        // Captures the award and its place by reference, so it is valid only within this turn of
        // the loop.
        auto needWord = [&](const char* word) {
            if (!textHelper::contains(a.name, word))
                problems.push_back(where + ": a \"" + a.awardType.str() + "\" step needs \"" + word +
                                   "\" in its name so that difficulties without the system drop it");
        };
        if (a.awardType == "附魔多选一" || a.awardType == "附魔商店" || a.awardType == "附魔奖励") needWord("附魔");
        if (a.awardType == "随从融合" || a.awardType == "法术融合") needWord("融合");
        if (a.awardType == "职业流派多选一") needWord("职业流派");
    }
    const auto& events = loadJson::levelAll.allRandomEvent;
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].type == "特殊附魔" && !textHelper::contains(events[i].name, "附魔"))
            problems.push_back(at("level.allRandomEvent", i, events[i].name) +
                               ": a \"特殊附魔\" event needs \"附魔\" in its name so that difficulties without enchanting drop it");
    const auto& diffs = loadJson::difficultyAll.allDifficulty;
    // Compares each difficulty with the row just before it, so the rows must stand in ascending
    // order and each must repeat the systems already open. A system listed in row 0 but missing
    // from rows 1 and 2 is reported once, at row 1. The test is for contained text, so a longer
    // word holding the system's name also passes.
    for (size_t i = 1; i < diffs.size(); ++i)
        for (const auto& s : names(diffs[i - 1].newSystem))
            if (!textHelper::contains(diffs[i].newSystem, s))
                problems.push_back(at("difficulty.allDifficulty", i, diffs[i].name) + ": closes \"" + s +
                                   "\", which the difficulty before it opens");
    const auto& heroes = loadJson::heroAll.allHero;
    for (size_t i = 0; i < heroes.size(); ++i) {
        std::string where = at("hero.allHero", i, heroes[i].name);
        if (!(heroes[i].unlockType == "击杀首领")) problems.push_back(where + ": only \"击杀首领\" unlocks a hero");
        // The counts must be equal here, unlike the action check above, which lets surplus values
        // through.
        if (heroes[i].actionType == "勇者改属性" &&
            textHelper::splitList(heroes[i].param2).size() != textHelper::splitList(heroes[i].param1).size())
            problems.push_back(where + ": \"勇者改属性\" needs one value per attribute");
        if (heroes[i].actionType == "勇者加被动")
            for (const auto& n : names(heroes[i].param1)) needRow(problems, where, loadJson::passiveAll.allPassive, n, "passive.allPassive");
    }
    // The range table allows unlockParam from 0 to 1000 for any hero, so the stricter rule for row
    // 0 is kept here; the first profession has the same one.
    if (!heroes.empty() && heroes[0].unlockParam > 0) problems.push_back("hero.allHero[0]: the first hero must be open from the start");
    const auto& profs = loadJson::professionPassiveAll.allProfession;
    for (size_t i = 0; i < profs.size(); ++i)
        if (!(profs[i].unlockType == "击杀首领"))
            problems.push_back(at("professionPassive.allProfession", i, profs[i].name) + ": only \"击杀首领\" unlocks a profession");
    if (!profs.empty() && profs[0].unlockParam > 0)
        problems.push_back("professionPassive.allProfession[0]: the first profession must be open from the start");
    // Treasures and profession passives share the same action words and parameter layout, so one
    // check serves both: param1 lists passives or attributes, param2 the values for the
    // attributes.
    auto outOfBattle = [&](const std::string& where, const optText& type, const optText& p1, const optText& p2) {
        if (type == "勇者加被动")
            for (const auto& n : names(p1)) needRow(problems, where, loadJson::passiveAll.allPassive, n, "passive.allPassive");
        if (type == "勇者改属性" && textHelper::splitList(p2).size() != textHelper::splitList(p1).size())
            problems.push_back(where + ": \"勇者改属性\" needs one value per attribute");
    };
    const auto& ts = loadJson::treasureAll.allTreasure;
    for (size_t i = 0; i < ts.size(); ++i) outOfBattle(at("treasure.allTreasure", i, ts[i].name), ts[i].actionType, ts[i].param1, ts[i].param2);
    const auto& pps = loadJson::professionPassiveAll.allProfessionPassive;
    for (size_t i = 0; i < pps.size(); ++i)
        outOfBattle(at("professionPassive.allProfessionPassive", i, pps[i].name), pps[i].actionType, pps[i].param1, pps[i].param2);
    const auto& stones = loadJson::enchantmentAll.allEnchantment;
    // Starts at 1, so row 0 of the enchantments is not held to these rules.
    for (size_t i = 1; i < stones.size(); ++i) {
        std::string where = at("enchantment.allEnchantment", i, stones[i].name);
        auto words = textHelper::split(stones[i].actionType.str(), textHelper::semicolon);
        auto params = textHelper::split(stones[i].param.str(), textHelper::semicolon);
        // A wrong count is reported once, and the groups that do have a partner are still checked
        // below.
        if (params.size() != words.size()) problems.push_back(where + ": one parameter group per action word is needed");
        for (size_t w = 0; w < words.size() && w < params.size(); ++w) {
            if (words[w] == "加被动")
                for (const auto& n : names(optText(params[w]))) needRow(problems, where, loadJson::passiveAll.allPassive, n, "passive.allPassive");
            if (words[w] == "添加动作") needRow(problems, where, loadJson::actionAll.allAction, params[w], "action.allAction");
            if (words[w] == "加属性") {
                auto pair = textHelper::splitList(params[w]);
                // The size is tested first, which keeps pair[0] and pair[1] from being read when
                // the list is shorter.
                if (pair.size() != 2 || !contentVocabulary::attributes().has(pair[0]) || !textHelper::isInt(pair[1]))
                    problems.push_back(where + ": \"加属性\" takes an attribute and a number");
            }
        }
    }
    const auto& cards = loadJson::cardAll.allCard;
    for (size_t i = 0; i < cards.size(); ++i)
        for (const auto& p : contentRules::placeholderProblems(cards[i]))
            problems.push_back(at("card.allCard", i, cards[i].name) + ": " + p);
}

}  // namespace

// Scans the description for A, M or N followed by \"n\" or a digit, where the digit is the index
// of a desParam piece. With two pieces, \"A0\" and \"M1\" use both; a text with only \"A0\" leaves
// piece 1 reported as shown by no placeholder.
std::vector<std::string> contentRules::placeholderProblems(const cardInformation& card) {
    std::vector<std::string> out;
    const std::string& des = card.des;
    std::vector<std::string> pieces;
    if (!card.desParam.empty()) pieces = textHelper::splitList(card.desParam);
    std::set<size_t> shown;
    // The bound i + 1 < des.size() keeps the look at the next character inside the text and also
    // holds for an empty description, where size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < des.size(); ++i) {
        char c = des[i];
        if (c != 'A' && c != 'M' && c != 'N') continue;
        char d = des[i + 1];
        // The \"n\" form needs at least one piece but marks none as shown, so each piece still
        // needs a digit placeholder of its own.
        if (d == 'n') {
            if (pieces.empty()) out.push_back(std::string("\"") + c + "n\" has no value to show");
            continue;
        }
        if (d < '0' || d > '9') continue;
        // A single digit is read, so \"A12\" means piece 1 followed by the character 2. Indexes
        // above 2 are refused even if the piece exists: with four pieces \"A3\" is reported here,
        // and piece 3 again below.
        size_t index = size_t(d - '0');
        if (index >= pieces.size() || index > 2)
            out.push_back(std::string("\"") + c + d + "\" has no desParam piece");
        else
            shown.insert(index);
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!textHelper::isInt(pieces[i])) out.push_back("desParam piece \"" + pieces[i] + "\" is not a whole number");
        // The letter makes no difference: \"A1\" and \"N1\" both count as showing piece 1.
        if (!shown.count(i)) out.push_back("desParam piece " + std::to_string(i) + " is shown by no placeholder");
    }
    return out;
}

void contentRules::lint(std::vector<std::string>& problems) {
    lintActions(problems);
    lintBossCards(problems);
    lintTutorial(problems);
    lintTips(problems);
    lintNamesForRules(problems);
}

}  // namespace game
