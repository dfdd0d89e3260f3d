/*
 * Carries out action rows for one character and plays its melee move. A row passes through
 * commonAction, which refreshes the targets, judges the conditions and either runs the keyword
 * from actionRegistry or launches a projectile. A melee keyword only starts the move; update then
 * drives it frame by frame, with the exchange at the end of the outward leg and the counter events
 * at the end of the return. Ordered attacks take a detour through the target's own timer queue,
 * and changeTurn hands control to the next character.
 */
#include "game/battle/actionControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/actionRegistry.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battleSeams.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/broadcastEvent.h"
#include "game/battle/buffControl.h"
#include "game/battle/characterTurnStage.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveBuffIcon.h"
#include "game/battle/passiveControl.h"
#include "game/battle/timerManage.h"
#include "game/battle/triggerControl.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/textHelper.h"

namespace game {

monsterIconUI* actionControl::self() const {
    // The lookup is repeated for as long as the handle is empty, so a call made before the
    // component exists does no lasting harm.
    if (monsterIconUI* m = self_.get()) return m;
    monsterIconUI* m = getComponent<monsterIconUI>();
    if (m) self_ = m->handle();
    return m;
}

void actionControl::awake() { iconWidth = transform().size().x; }

void actionControl::update() {
    // A move freezes where it is while the battle is not running and goes on from there later,
    // since its clock only grows here.
    if (!levelProgress::battleIsRunning || !moving()) return;
    advanceMove(engine::Time::deltaTime() * static_cast<float>(gameParam::timeScale));
}

timerCallback actionControl::stepCallback() {
    // A plain pointer keeps the callback small (no allocation per step): steps made here only go
    // to the scheduler on this runner's own object, which is destroyed with it and never steps
    // after that.
    actionControl* runner = this;
    return [runner](const actionInformation* acInfo, int32_t index, const std::string& name) {
        if (acInfo && !runner->isDestroyed()) runner->commonAction(*acInfo, index, name);
    };
}

void actionControl::takeSideTargets(monsterIconUI& actor) {
    monsterIconUI* leader = battlefieldControl::leaderOf(actor.playerTeam());
    actionControl* leaderRunner = leader ? leader->actions() : nullptr;
    // A leader holds the originals, so it has nothing to copy. Without a leader the targets of the
    // previous row stay in place.
    if (!leaderRunner || leaderRunner == this) return;
    enemyTarget = leaderRunner->enemyTarget;
    friendTarget = leaderRunner->friendTarget;
}

void actionControl::commonAction(const actionInformation& acInfo, int32_t index, const std::string& magicOrPassiveName) {
    monsterIconUI* actor = self();
    if (!actor) return;
    // Comes before the copy, so that any change it makes to the leaders' targets already counts
    // for this row.
    actionStaticFunction::checkCurrentTarget(nullptr);
    takeSideTargets(*actor);

    // A checker set on this runner goes before the actor's own. With neither, a row that has a
    // condition never holds, while one without a condition still runs.
    triggerControl* judge = trigger ? trigger.get() : actor->trigger();
    auto holds = [&](monsterIconUI* t) {
        if (acInfo.conType.empty()) return true;
        return judge && judge->conditionsHold(t, index, acInfo.conType, acInfo.conParam);
    };
    const bool withParticle = !acInfo.particle.empty();
    bool launched = false;
    bool done = false;
    // A launch counts as done at once; the keyword itself is not run in this function on the
    // projectile path.
    auto launch = [&](monsterIconUI& t) {
        launched = true;
        done = true;
        battleSeams::callCreateParticle(*actor, acInfo, index, t);
    };

    if (acInfo.target.empty()) {
        // Judged once, against the side's enemy target, which may be none.
        monsterIconUI* t = enemyTarget.get();
        if (holds(t)) {
            // The target may be null here, and a keyword that needs none still runs; a projectile
            // does need somewhere to fly.
            if (!withParticle) done = doActionFunction(acInfo, index, t);
            else if (t) launch(*t);
        }
    } else {
        std::vector<monsterIconUI*> targets;
        getTargetList(acInfo.target, index, targets);
        for (monsterIconUI* t : targets) {
            // The list was filled before the first effect ran, and an effect may remove characters
            // further down it, so each one is checked again. Its condition is judged just before
            // its turn and sees what earlier effects changed.
            if (!monsterIconUI::exists(t) || !holds(t)) continue;
            // The call has to stand left of the "or": the other way round, the first success would
            // skip the effect on all later targets. One success is enough for the row to count as
            // done.
            if (!withParticle) done = doActionFunction(acInfo, index, t) || done;
            else if (!(acInfo.oneParticle && launched)) launch(*t);
        }
    }

    constexpr std::string_view failed = "条件不符：";
    std::string line;
    // The spare 8 bytes cover the separators, 3 for the full-width colon in UTF-8 and 1 for the
    // space, so the line is built in one allocation.
    line.reserve(failed.size() + actor->character->name.size() + acInfo.actionType.size() + acInfo.param1.size() + 8);
    if (!done) line += failed;
    line.append(actor->character->name.str()).append("：").append(acInfo.actionType.str()).append(" ").append(acInfo.param1.str());
    engine::Log::info(line);
    if (watcher) watcher->rowRun(acInfo, *actor, magicOrPassiveName, done);
    if (!done) return;
    if (auto* passives = actor->passives())
        if (auto* icon = passives->passiveIcon(magicOrPassiveName)) icon->triggerSuccess = true;
}

bool actionControl::doActionFunction(const actionInformation& acInfo, int32_t index, monsterIconUI* target) {
    const actionRegistry::entry* e = actionRegistry::find(acInfo.actionType);
    if (!e) return false;
    // A target that has gone is treated as no target, so keywords that need none still run.
    if (!monsterIconUI::exists(target)) target = nullptr;
    if (e->needsTarget && !target) return false;
    // These are views on the row's own text; an operation that keeps a parameter beyond its call
    // must copy it, as attackOrder does.
    const paramList p = {acInfo.param1.str(), acInfo.param2.str(), acInfo.param3.str(), acInfo.param4.str()};
    monsterIconUI* actor = watcher ? self() : nullptr;
    if (actor) watcher->beforeEffect(acInfo, *actor, target, index);
    e->op(*this, {index, target, p});
    // Tested again because the effect may have unset the watcher. One installed during the effect
    // gets no closing call, as actor is null then, so the two calls stay paired.
    if (actor && watcher) watcher->afterEffect(acInfo, *actor, target, index);
    return true;
}

// --- The melee move ---------------------------------------------------------------------

void actionControl::showAt(float x, float y) {
    engine::Vec3 at = transform().worldPosition();
    targetPos = {x, y, at.z};
    transform().setWorldPosition(targetPos);
}

void actionControl::startMove(monsterIconUI& target, std::string_view kind) {
    engine::GameObject* display = gameObject();
    // Open tips of either row close; their character ignores the pointer until it comes back.
    for (bool side : {true, false})
        if (monsterField* row = monsterControl::row(side))
            if (monsterExtraFunc* open = row->monsterShowTips.get()) open->interruptTips(true);
    // A move started during another keeps the first one's start point and parent.
    if (!moving()) {
        // Position, parent and sibling index are saved before the display changes parent;
        // afterwards the last two would describe the attack layer.
        engine::Vec3 start = transform().worldPosition();
        oxposition = start.x;
        oyposition = start.y;
        parentTransform = display->parent() ? display->parent()->ref() : engine::Ref<engine::GameObject>();
        asChildIndex = display->siblingIndex();
        if (engine::GameObject* layer = engine::GameObject::find("attackMonsterPanel"))
            display->setParent(layer, true);
    }
    engine::Vec3 end = target.transform().worldPosition();
    xposition = end.x;
    yposition = end.y;
    // The move stops one width short of the target, on the side it came from. With a width of 80,
    // going from 500 to 100 ends at 180, and from 100 to 500 at 420.
    if (oxposition > xposition) xposition += iconWidth;
    if (oxposition < xposition) xposition -= iconWidth;
    clock = 0.f;
    // Kept as a handle, since the target may be gone when the leg ends.
    attackTarget = target.handle();
    actionType = std::string(kind);
    attackGo = true;
    attackBack = false;
}

void actionControl::attack(monsterIconUI* target, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor || actor->isDying || !monsterIconUI::exists(target)) return;
    // Only the exact text "false" forbids the counter; an empty parameter gives a normal attack.
    startMove(*target, p[0] == "false" ? "攻击不受反击" : "攻击");
}

void actionControl::counterattack(int32_t index) {
    monsterIconUI* actor = self();
    if (!actor || actor->isDying) return;
    const battleData* r = battleDataRecord::find(index);
    monsterIconUI* target = r ? r->defender.get() : nullptr;
    // No counter starts against a missing or dying defender or one with "隐匿", nor from an actor
    // with "眩晕".
    if (!target || target->isDying || target->haveBuff("隐匿") || actor->haveBuff("眩晕")) return;
    startMove(*target, "反击");
}

void actionControl::advanceMove(float g) {
    if (attackGo) {
        // Shows the position first and adds the time after, so a leg begins exactly at its start.
        // With a duration of 0.1 and steps of 0.04 it shows 0, 0.4 and 0.8 of the way, and the
        // fourth call lands on the end point.
        if (clock <= duration) {
            float t = clock / duration;
            showAt(oxposition + (xposition - oxposition) * t, oyposition + (yposition - oyposition) * t);
            clock += g;
        } else {
            showAt(xposition, yposition);
            // The state is switched before the exchange runs, so a move begun during it is not
            // overwritten; the attackGo test below then holds the return leg back. Otherwise the
            // return begins in this same call.
            attackGo = false;
            attackBack = true;
            clock = 0.f;
            attackProcess();
        }
    }
    if (attackBack && !attackGo) {
        if (clock <= duration) {
            float t = clock / duration;
            showAt(xposition + (oxposition - xposition) * t, yposition + (oyposition - yposition) * t);
            clock += g;
        } else {
            showAt(oxposition, oyposition);
            // Cleared before broadcast, so a move started by its events counts as new and takes a
            // fresh start point. The parent is restored by then too, and before the sibling index,
            // which only has meaning within that parent.
            attackBack = false;
            if (engine::GameObject* parent = parentTransform.get()) {
                gameObject()->setParent(parent, true);
                gameObject()->setSiblingIndex(asChildIndex);
            }
            broadcast();
        }
    }
}

void actionControl::attackProcess() {
    actionStaticFunction::attackProcess(self(), attackTarget.get(), actionType);
}

void actionControl::broadcast() {
    monsterIconUI* actor = self();
    if (!actor) return;
    // "攻击不受反击" matches neither branch, so it raises no counter event, but its row is still laid
    // out again below.
    if (actionType == "攻击") broadcastEvent::canCounterattackBroadcast(attackTarget.get(), actor);
    else if (actionType == "反击") broadcastEvent::afterCounterattackBroadcast(actor, attackTarget.get());
    if (monsterField* row = monsterControl::row(actor->playerTeam())) battleSeams::callAdjustPosition(*row);
}

// --- Ordered attacks and the turn -------------------------------------------------------

void actionControl::attackOrder(monsterIconUI* target, const paramList& p) {
    if (!monsterIconUI::exists(target)) return;
    actionControl* runner = target->actions();
    timerManage* steps = target->timers();
    if (!runner || !steps) return;
    const characterClass& c = *target->character;
    const int32_t times = p[2] == "n" ? c.atkTimes.Current() : textHelper::toInt(p[2], 1);
    if (times < 1) return;  // an ordered attack below one attack queues nothing

    battleData order;
    // The ordered character is both attacker and subject of the record; the one giving the order
    // is not in it.
    order.attacker = target->handle();
    order.eventObject = target->handle();
    const int32_t i = battleDataRecord::add(std::move(order));
    actionInformation row;
    row.name = "攻击";
    row.actionType = "攻击";
    row.param1 = std::string(p[0]);
    // huntBoss overrides the keyword given in p[1]; "嘲讽随从" is used only when p[1] is empty and
    // huntBoss is off.
    row.target = c.huntBoss.InBattle() ? "敌方首领" : !p[1].empty() ? std::string(p[1]) : "嘲讽随从";
    // The step goes to the target's own scheduler with the target's own runner, as stepCallback
    // requires. The row is shared so that it outlives this call, and the count travels in one
    // timer instead of several.
    steps->addTimer(steps->cardActionQueue,
                    timerClass(runner->longDuration, runner->stepCallback(),
                               std::make_shared<const actionInformation>(std::move(row)), i, "系统", times));
}

void actionControl::changeTurn() {
    monsterIconUI* actor = self();
    if (!actor) return;
    // Buffs run down before the turn is handed on, so the next character acts with the reduced
    // stacks.
    if (auto* buffs = actor->buffs()) characterTurnStage::buffReduceNum(*buffs);
    auto* field = battlefieldControl::instance.get();
    auto setStage = [field](const char* stage) {
        if (field) field->stage = stage;
    };
    if (actor->isLeader()) {
        const bool side = actor->playerTeam();
        std::vector<monsterIconUI*> minions = monsterControl::minions(side);
        // A leader passes the turn to the first minion of its own side, or straight to the
        // opposing leader when it has none: from the player's side to the boss, from the enemy
        // side to the hero. The stage is set before the call, so the turn that starts already
        // finds it.
        if (minions.empty()) {
            setStage(side ? "敌方首领回合" : "勇者回合");
            side ? battleSeams::callBossTurn() : battleSeams::callHeroTurn();
        } else {
            setStage(side ? "友方随从回合" : "敌方随从回合");
            battleSeams::callMonsterTurn(*minions.front());
        }
        return;
    }
    actionStaticFunction::changeTurn(actor);
}

}  // namespace game
