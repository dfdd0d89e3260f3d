/*
 * Counts, for each action row name, how often the row ran, failed, changed nothing or hurt the
 * actor's own side. The tracer is set as the watcher of actionControl, which calls it before and
 * after each effect; it compares a text picture of the field and a few numbers of the target taken
 * at both moments. Effects may start other effects, so the open ones wait on a stack and each
 * hands its losses up to the one around it. All counts sit in one static tracer, which starts to
 * fill at startRowTrace and is read by rowTraceText.
 */
#include "rowTrace.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "game/battle/actionControl.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/buffControl.h"
#include "game/battle/dealer.h"
#include "game/battle/handField.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/timerManage.h"
#include "game/data/battleCardClass.h"
#include "game/data/fieldWriter.h"
#include "game/data/gameParam.h"
#include "game/data/player.h"

namespace runsim {

using namespace game;

namespace {

// The first two count runs of the row, the other three count effects, one per target, so a row
// that hits several targets has more effects than firings.
struct rowCounts {
    long fired = 0, failed = 0, effects = 0, unchanged = 0, ownHarm = 0;
    std::set<std::string> sources, actors;
};

// What a hit on one character takes: hit points, armour, attack, and 减益 stacks given.
struct wound {
    // Used in two ways: standing() fills it with amounts present, afterEffect with amounts lost.
    // For debuffs the second use is a gain, so above 0 is harm in all four fields.
    long hp = 0, shield = 0, atk = 0, debuffs = 0;
    bool any() const { return hp > 0 || shield > 0 || atk > 0 || debuffs > 0; }
};

// A null view or one without a character reads as all zeros.
wound standing(const monsterIconUI* m) {
    wound w;
    if (!m || !m->character) return w;
    w.hp = m->character->hp.Current();
    w.shield = m->character->shield.Current();
    w.atk = m->character->atk.Current();
    if (auto* b = m->buffs())
        for (const auto& buff : b->buffList)
            if (buff.buffInfo.buffType == "减益") w.debuffs += buff.num;
    return w;
}

// Adds nothing for a character whose object is gone, so its disappearance by itself makes two
// texts differ.
void appendCharacter(std::string& out, monsterIconUI* m) {
    if (!monsterIconUI::exists(m) || !m->character) return;
    out += fieldWriter::toJson(*m->character);
    out += m->isPreparing ? 'p' : '-';
    out += m->isDying ? 'd' : '-';
    if (auto* b = m->buffs())
        for (const auto& buff : b->buffList) out += buff.buffInfo.name.str() + "=" + std::to_string(buff.num) + ";";
    if (auto* t = m->timers())
        out += "q" + std::to_string(t->cardActionQueue.size()) + "/" + std::to_string(t->passiveQueueList.size());
    if (auto* a = m->actions()) out += a->moving() ? 'm' : '-';
    out += '\n';
}

// Everything on the field an action keyword may change, as text: the characters, the piles,
// the hands' cards, the run modifiers, the gold and the event's record (but not the event log's
// length, which every action grows). The target is read too: a dying minion has left the rows
// but still answers events until its object goes.
std::string fieldState(int32_t index, monsterIconUI* target) {
    // A target that still stands in a row is written twice. That does no harm, as the texts before
    // and after are built the same way and are only compared.
    std::string out;
    appendCharacter(out, target);
    appendCharacter(out, battlefieldControl::hero());
    appendCharacter(out, battlefieldControl::boss());
    for (bool side : {true, false})
        for (monsterIconUI* m : monsterControl::minions(side)) appendCharacter(out, m);
    for (const dealer::pile* p : {&dealer::heroDrawDeck, &dealer::heroDropDeck, &dealer::bossDrawDeck, &dealer::bossDropDeck,
                                  &dealer::heroReturnCard, &dealer::playerMonsterDeck, &dealer::enemyMonsterDeck,
                                  &dealer::heroConsumeDeck, &dealer::bossConsumeDeck}) {
        // The size is written as well, so a card moved between piles shows even when its numbers
        // match another's.
        out += std::to_string(p->size()) + ",";
        for (const auto& c : *p)
            if (c) out += std::to_string(c->cardEnergy.Current()) + "." + std::to_string(c->magic.cardDamage.Current()) + ",";
    }
    for (bool side : {true, false})
        if (handField* h = handField::of(side))
            for (const auto& c : h->cards())
                if (c) out += c->card.name.str() + std::to_string(c->cardEnergy.Current()) + "." + std::to_string(c->magic.cardDamage.Current()) + ",";
    out += fieldWriter::toJson(gameParam::state);
    out += "g" + std::to_string(player::gold);
    if (auto* f = battlefieldControl::instance.get()) out += "t" + std::to_string(f->tempGold);
    if (const battleData* r = battleDataRecord::find(index)) {
        out += "r" + std::to_string(r->damageValue) + (r->magicActionCanDo ? "y" : "n") + (r->monsterDie ? "y" : "n");
    }
    return out;
}

class tracer : public actionControl::rowWatcher {
public:
    std::map<std::string, rowCounts> rows;

    // Takes the picture before the keyword runs; afterEffect pops it again, so the two calls must
    // come in strict pairs.
    void beforeEffect(const actionInformation& acInfo, monsterIconUI& actor, monsterIconUI* target, int32_t index) override {
        frame f;
        f.row = acInfo.name.str();
        f.ownSide = target && target->playerTeam() == actor.playerTeam();
        f.target = monsterIconUI::handleOf(target);
        f.before = standing(target);
        f.field = fieldState(index, target);
        stack.push_back(std::move(f));
    }

    void afterEffect(const actionInformation& acInfo, monsterIconUI&, monsterIconUI* target, int32_t index) override {
        if (stack.empty()) return;
        frame f = std::move(stack.back());
        stack.pop_back();
        rowCounts& c = rows[acInfo.name.str()];
        ++c.effects;
        // A target destroyed by the effect is passed as null, its part drops out of the text, and
        // the effect counts as a change.
        if (fieldState(index, monsterIconUI::exists(target) ? target : nullptr) == f.field) ++c.unchanged;
        const wound now = standing(monsterIconUI::exists(target) ? target : nullptr);
        // What this effect took itself: the change on its target less what nested effects took.
        wound took;
        // Example: the target had 20 hit points, a nested effect took 5 and 12 are left. This
        // effect took 20 - 12 - 5 = 3, and the nested 5 stay with the row that caused them.
        if (monsterIconUI::exists(target)) {
            took.hp = f.before.hp - now.hp - f.nested.hp;
            took.shield = f.before.shield - now.shield - f.nested.shield;
            took.atk = f.before.atk - now.atk - f.nested.atk;
            took.debuffs = now.debuffs - f.before.debuffs - f.nested.debuffs;
        }
        // Only losses count, so healing or arming an ally is no harm.
        if (f.ownSide && took.any()) ++c.ownHarm;
        // The enclosing effect gets the whole change, nested parts included, as its own picture is
        // older than all of them. With another target it has nothing to subtract.
        if (!stack.empty() && stack.back().target.get() == target && monsterIconUI::exists(target)) {
            wound& n = stack.back().nested;
            n.hp += f.before.hp - now.hp;
            n.shield += f.before.shield - now.shield;
            n.atk += f.before.atk - now.atk;
            n.debuffs += now.debuffs - f.before.debuffs;
        }
    }

    void rowRun(const actionInformation& acInfo, monsterIconUI& actor, const std::string& source, bool done) override {
        rowCounts& c = rows[acInfo.name.str()];
        ++c.fired;
        if (!done) ++c.failed;
        // At most eight names are kept per row, which bounds the length of the output line.
        if (c.sources.size() < 8) c.sources.insert(source);
        if (c.actors.size() < 8 && actor.character) c.actors.insert(actor.character->name.str());
    }

private:
    struct frame {
        std::string row;
        bool ownSide = false;
        // A handle and not a raw pointer, since the target may be destroyed while the effect runs.
        engine::Ref<monsterIconUI> target;
        wound before, nested;
        std::string field;
    };
    std::vector<frame> stack;
};

tracer& theTracer() {
    static tracer t;
    return t;
}

// The set is sorted, so the same names give the same text in each run.
std::string joined(const std::set<std::string>& s) {
    std::string out;
    for (const auto& x : s) out += (out.empty() ? "" : "|") + x;
    return out;
}

}  // namespace

void startRowTrace() { actionControl::watcher = &theTracer(); }

std::string rowTraceText() {
    std::string out;
    for (const auto& [name, c] : theTracer().rows)
        out += name + "\t" + std::to_string(c.fired) + "\t" + std::to_string(c.failed) + "\t" + std::to_string(c.effects) + "\t" +
               std::to_string(c.unchanged) + "\t" + std::to_string(c.ownHarm) + "\t" + joined(c.sources) + "\t" +
               joined(c.actors) + "\n";
    return out;
}

}  // namespace runsim
