/*
 * Drives the enemy boss through its turn as a small state machine on a shared clock. bossTurn
 * opens the turn and sets one of two flags; update feeds battle time to advance, which plays cards
 * while canDiscard is set and summons while canCreateMonster is set, until endBossTurn clears both
 * and passes the turn on. Summons take characters from a queue built once from the tables and
 * lower awakeNum; when a turn starts with it at 0, the boss awakens and later turns skip both
 * phases. Beside this it keeps the preview of a boss card, whose picture, number and description
 * must follow the hand as cards are dropped and drawn.
 */
#include "game/battle/enemyBossControl.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/Effect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/actionControl.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/broadcastEvent.h"
#include "game/battle/buffControl.h"
#include "game/battle/cardInHand.h"
#include "game/battle/characterTurnStage.h"
#include "game/battle/dealer.h"
#include "game/battle/handField.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/textHelper.h"
#include "game/views/cardPrefab.h"
#include "game/views/showKeywordTips.h"

namespace game {

namespace {

// A name or row the tables do not hold: logged once, then it does nothing.
void missingOnce(const std::string& what) { engine::Log::warnOnce("boss:" + what, "battle: " + what); }

// The result points into the loaded table, so it must not be kept beyond a reload; null when no
// row has that name.
const bossInformation* bossRow(std::string_view name) {
    for (const auto& r : loadJson::monsterAll.allBoss)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

void enemyBossControl::awake() {
    instance = ref<enemyBossControl>();
    initialize();
}

void enemyBossControl::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void enemyBossControl::start() {
    // Loops without end; later scale and fade tweens on the same picture run beside it, as they
    // change other properties.
    if (auto* card = bossCard.get())
        engine::Tweens::punchPosition(card->gameObject(), {0, 10, 0}, 2.f, 1, 1.f).setLoops(-1);
}

// Cells are walked whole, so the queue may end longer than awakeTurn. With a first cell naming A
// and B, an empty second cell and awakeTurn 5, the cells give A B A B, and one more pass over the
// last cell makes six. A row without cells gives an empty queue.
std::vector<std::shared_ptr<characterClass>> enemyBossControl::summonQueue(const bossInformation& row) {
    std::vector<std::shared_ptr<characterClass>> queue;
    const int32_t hpPct = levelProgress::difficulty ? levelProgress::difficulty->monsterHP : 0;
    const int32_t atkPct = levelProgress::difficulty ? levelProgress::difficulty->monsterATK : 0;
    std::string group;
    // Appends one cell's group and tells whether anything was added. `group` lives outside the
    // lambda so that an empty cell can reuse the names of the cell before it.
    auto walk = [&](const optText& cell) {
        size_t before = queue.size();
        if (!cell.str().empty()) group = cell.str();
        for (const std::string& name : textHelper::splitList(group)) {
            if (name.empty()) continue;
            const monsterInformation* m = nullptr;
            for (const auto& r : loadJson::monsterAll.allMonster)
                if (r.name == name) {
                    m = &r;
                    break;
                }
            if (!m) {
                missingOnce("summon without a monster row: " + name);
                continue;
            }
            auto c = std::make_shared<characterClass>();
            c->initialize(*m, false);
            // The bonus is worked out from the base value and written to this queue entry alone;
            // the table row stays as it is. Without a difficulty both percentages are 0.
            c->hp.setBasic(c->hp.Basic() + textHelper::percent(c->hp.Basic(), hpPct));
            c->atk.setBasic(c->atk.Basic() + textHelper::percent(c->atk.Basic(), atkPct));
            queue.push_back(std::move(c));
        }
        return queue.size() > before;
    };
    for (const optText& cell : row.card) walk(cell);
    if (!row.card.empty())
        while (static_cast<int32_t>(queue.size()) < row.awakeTurn)
            if (!walk(row.card.back())) break;  // a pass that adds nothing would repeat for ever
    return queue;
}

void enemyBossControl::initialize() {
    const auto& levels = loadJson::levelAll.allLevel;
    const int32_t r = levelProgress::row;
    // The row is checked against the table first; outside it, no summon gets the gold buff. An
    // empty table is not logged.
    if (r >= 0 && r < static_cast<int32_t>(levels.size())) goldMonsterNum = levels[static_cast<size_t>(r)].goldMonsterNum;
    else {
        goldMonsterNum = 0;
        if (!levels.empty()) missingOnce("no level row " + std::to_string(r));
    }
    // Cleared before the lookup, so a boss without a row ends up with an empty queue and not with
    // the previous one.
    allMonster.clear();
    const std::string name = levelProgress::bossCharacter ? levelProgress::bossCharacter->name.str() : std::string();
    if (const bossInformation* row = bossRow(name)) allMonster = summonQueue(*row);
    else if (!name.empty()) missingOnce("no boss row for " + name);
    dieMonsterNum = 4;
}

void enemyBossControl::update() {
    if (auto* t = awakeText.get()) {
        std::string n = std::to_string(awakeNum);
        if (awakeNum == 0) {
            n = "<color=#FE2E2E>" + n + "</color>";
            // The pulse loops for ever, so it is started once; without the flag each frame at 0
            // would add another tween.
            if (!awakePulseStarted) {
                awakePulseStarted = true;
                awakePulse = engine::Tweens::scale(t->gameObject(), 1.5f, 0.5f).setLoops(-1, engine::LoopType::yoyo);
            }
        }
        t->setText(n);
        auto* field = battlefieldControl::instance.get();
        // The activeSelf test makes this happen once: the text is switched off here, so the next
        // frames do not spawn the effect again.
        if (field && field->bossAwake && t->gameObject()->activeSelf()) {
            t->gameObject()->setActive(false);
            if (engine::GameObject* board = t->gameObject()->parent())
                if (engine::GameObject* title = board->findChild("awakeTitle")) title->setActive(false);
            if (auto* panel = field->bossHead.get())
                if (auto* layer = panel->gameObject()->findChild("buffParticle"))
                    engine::Effect::spawnLocal("particle/觉醒", layer);
        }
    }
    // The countdown above is refreshed even while the battle stands still; only the phases wait
    // for it to run.
    if (!levelProgress::battleIsRunning) return;
    advance(engine::Time::deltaTime() * static_cast<float>(gameParam::timeScale));
}

// The clock is tested before it is raised, so a phase acts on the call after the interval was
// passed: with g = 0.5 and interval1 = 1.2 it reads 0.5, 1.0, 1.5 and the fourth call plays a
// card. Both phases share the clock, which is safe to do because the flags are not set together.
void enemyBossControl::advance(float g) {
    if (canDiscard) {
        if (clock > interval1) {
            bossDiscard();
            clock = 0.f;
        } else {
            clock += g;
        }
    }
    if (canCreateMonster) {
        if (clock > interval2) {
            clock = 0.f;
            // Both limits must hold: minions left to summon now, and summons left before the
            // awakening. When either runs out the turn ends, one interval after the last summon.
            if (dieMonsterNum > 0 && awakeNum > 0) createMonster();
            else {
                canCreateMonster = false;
                endBossTurn();
            }
        } else {
            clock += g;
        }
    }
}

// Healing, energy and the turn-start broadcast come before the awakening check, so they happen on
// awake turns too. The awakening takes place at the start of the turn after the countdown reached
// 0, and that same turn already runs as an awake one.
void enemyBossControl::bossTurn() {
    auto* field = battlefieldControl::instance.get();
    monsterIconUI* boss = battlefieldControl::boss();
    if (!field || !monsterIconUI::exists(boss)) return;
    field->currentCharacter = boss->handle();
    characterTurnStage::turnRestoreHP(boss);
    characterTurnStage::turnGetMP(field->bossHead.get());
    broadcastEvent::turnStartBroadcast(boss);
    if (awakeNum == 0 && !field->bossAwake) {
        field->bossAwake = true;
        broadcastEvent::bossAwakeBroadcast();
    }
    clock = 0.f;
    // An awake boss goes straight to the end of its turn, where its attack is made.
    if (field->bossAwake) {
        endBossTurn();
        return;
    }
    characterTurnStage::confirmBossTarget();
    // Under this buff the boss plays no cards but still summons.
    if (boss->haveBuff("眩晕")) canCreateMonster = true;
    else canDiscard = true;
}

// Cost is negative energy here as well: 3 energy and a card of -4 give -1, so it is refused. A
// spell is judged by the target of its first action alone; if that action has no row, the target
// stays empty and the spell passes. A minion needs a free place in the row, and cards of other
// types are refused.
bool enemyBossControl::canPlay(const battleCardClass& card) {
    monsterIconUI* boss = battlefieldControl::boss();
    if (!boss || !boss->character) return false;
    if (boss->character->boss.mp.Current() + card.cardEnergy.Current() < 0) return false;
    if (card.card.type == "法术") {
        std::vector<std::string> pieces = textHelper::splitList(card.magic.actionList.str());
        std::string target;
        if (!pieces.empty())
            for (const auto& r : loadJson::actionAll.allAction)
                if (r.name == pieces.front()) {
                    target = r.target.str();
                    break;
                }
        actionControl* ac = boss->actions();
        if (target == "敌方目标" && !(ac && ac->enemyTarget.get())) return false;
        if ((target == "友方随机随从" || target == "全体友方随从") && monsterControl::minions(false).empty()) return false;
        if (target == "全体敌方随从" && monsterControl::minions(true).empty()) return false;
        return true;
    }
    if (card.card.type == "随从") return !monsterControl::rowFull(false);
    return false;
}

// Plays at most one card per call, so energy, targets and free places are judged afresh for the
// next one. The strict comparison lets the earlier card in the hand win a tie. When nothing can be
// played, the turn moves on to summoning.
void enemyBossControl::bossDiscard() {
    handField* hand = handField::of(false);
    cardInHand* best = nullptr;
    if (hand)
        for (cardInHand* view : hand->views()) {
            if (!view->bCardInfo || !canPlay(*view->bCardInfo)) continue;
            if (!best || view->bCardInfo->card.priority > best->bCardInfo->card.priority) best = view;
        }
    if (best) discard(best);
    else {
        canDiscard = false;
        canCreateMonster = true;
    }
    engine::Image* card = bossCard.get();
    // raycastTarget doubles as the mark that the preview is still up: showBossCard sets it and
    // this clears it, so the preview is dismissed once, on the first tick of the phase.
    if (card && card->raycastTarget) {
        card->raycastTarget = false;
        // At least 1, as the durations are divided by it. At speed 1 the picture swells and
        // shrinks in 0.4 s, waits 0.5 s and fades in 1 s; at speed 2 all of it takes half as long.
        const float speed = static_cast<float>(std::max(1, gameParam::timeScale));
        engine::GameObject* obj = card->gameObject();
        auto seq = engine::Tweens::sequence();
        seq.append(engine::Tweens::scale(obj, 2.f, 0.2f / speed));
        seq.append(engine::Tweens::scale(obj, 1.f, 0.2f / speed));
        seq.appendInterval(0.5f / speed);
        seq.append(engine::Tweens::fade(card, 0.f, 1.f / speed));
        // Joined, not appended, so the number fades together with the picture.
        if (auto* value = cardValue.get()) seq.join(engine::Tweens::fade(value, 0.f, 1.f / speed));
        cardFadeSequence = engine::TweenHandle(seq);
    }
}

void enemyBossControl::discard(cardInHand* view) {
    handField* hand = handField::of(false);
    if (!hand || !view || !view->bCardInfo) return;
    // A shared copy keeps the card record at hand for the steps after the view has left the hand.
    std::shared_ptr<battleCardClass> card = view->bCardInfo;
    hand->discard(view);
    if (card->card.type == "随从") {
        monsterField* row = monsterControl::row(false);
        const int32_t slot = row ? row->getMonsterIndex(card->monster->sortOrder) : 0;
        if (row) {
            // The place is chosen and the row opened up before the card is played, so the minion's
            // slot is the one the row has made room for.
            row->tempIndex = slot;
            row->makeRoom();
        }
        view->discardMonsterCard(slot);
        if (auto* d = dealer::instance.get()) d->showBossMonsterCard(card);
    } else {
        view->discardMagicCard();
    }
}

// Each summon lowers both counters, the long countdown to the awakening and the number allowed
// now. They drop before summonMonster is called, whatever it returns.
void enemyBossControl::createMonster() {
    if (allMonster.empty() || monsterControl::rowFull(false)) {
        // Nothing to summon or no room: the phase ends, the countdown stays.
        canCreateMonster = false;
        endBossTurn();
        return;
    }
    awakeNum -= 1;
    dieMonsterNum -= 1;
    // Two yoyo loops: up to double size and back.
    if (auto* t = awakeText.get())
        engine::Tweens::scale(t->gameObject(), 2.f, 0.5f).setLoops(2, engine::LoopType::yoyo);
    // The summoned minion gets its own copy, and the queue entry is removed, so the next call
    // takes the following character.
    auto copy = std::make_shared<characterClass>(*allMonster.front());
    allMonster.erase(allMonster.begin());
    monsterIconUI* boss = battlefieldControl::boss();
    engine::Vec3 from = boss ? boss->transform().worldPosition() : engine::Vec3{};
    auto* rows = monsterControl::instance.get();
    monsterIconUI* m = rows ? rows->summonMonster(copy, from) : nullptr;
    auto* field = battlefieldControl::instance.get();
    // The gold buff goes only to minions summoned after turn 0 whose sortOrder is 0 or 1, and only
    // until the level's goldMonsterNum is used up.
    if (m && field && field->turnNum > 0 && goldMonsterNum > 0 && (copy->sortOrder == 0 || copy->sortOrder == 1)) {
        goldMonsterNum -= 1;
        if (auto* buffs = m->buffs()) buffs->addBuff("额外金钱", 3);
    }
}

// The flags go first, so advance does nothing more for this turn. The order then matters: old hand
// out, new hand in, preview from the new hand, turn-end broadcast, attack, and changeTurn last.
void enemyBossControl::endBossTurn() {
    canDiscard = false;
    canCreateMonster = false;
    auto* field = battlefieldControl::instance.get();
    monsterIconUI* boss = battlefieldControl::boss();
    // Ten is an upper bound; with four cards held, four are dropped and the fifth pass finds the
    // hand empty and stops.
    bossDropCard(10);
    // An awake boss plays no cards, so it draws none. At a countdown of 0 it still draws, but
    // shows no preview, since its next turn brings the awakening.
    if (field && !field->bossAwake) {
        characterTurnStage::bossDrawCard();
        if (awakeNum > 0) showBossCard();
    }
    // The broadcasts, attack and turn change need a living boss; if it is gone, the turn is not
    // passed on from here.
    if (!monsterIconUI::exists(boss)) return;
    broadcastEvent::turnEndBroadcast(boss);
    // The buff costs an awake boss its attack, but the turn still changes.
    if (field && field->bossAwake && !boss->haveBuff("眩晕")) characterTurnStage::turnEndAttack(boss);
    characterTurnStage::changeTurn(boss);
}

// With n = 0 the excess is dropped: 5 cards held and 2 to keep gives 3. A hand already within the
// limit gives 0 or less, and the loop does not run.
void enemyBossControl::bossDropCard(int32_t n) {
    handField* hand = handField::of(false);
    if (!hand) return;
    monsterIconUI* boss = battlefieldControl::boss();
    if (n == 0 && boss)
        n = static_cast<int32_t>(hand->cardList.size()) - boss->character->boss.turnEndHandCard.Current();
    while (n > 0) {
        // Fetched anew on each pass, because removing a card changes the list.
        std::vector<cardInHand*> views = hand->views();
        if (views.empty()) break;
        cardInHand* view = views[static_cast<size_t>(engine::Random::game().range(0, static_cast<int>(views.size())))];
        if (view->bCardInfo) dealer::bossDropDeck.push_back(view->bCardInfo);
        hand->removeCard(view, true);
        n -= 1;
    }
    hand->adjustPosition();
    // The preview must not outlive its card: once that card has left the hand, it is hidden.
    if (shownCard && !hand->viewOf(shownCard.get())) hideShownCard();
}

void enemyBossControl::hideShownCard() {
    shownCard.reset();
    // The running fade is stopped before the alpha is set, or it would go on writing its own
    // values over the 0.
    cardFadeSequence.kill();
    if (auto* card = bossCard.get()) card->color.a = 0.f;
    if (auto* value = cardValue.get()) value->color.a = 0.f;
    hideCardDes();
}

void enemyBossControl::showBossCard() {
    handField* hand = handField::of(false);
    std::vector<std::shared_ptr<battleCardClass>> cards = hand ? hand->cards() : std::vector<std::shared_ptr<battleCardClass>>{};
    if (cards.empty()) {
        hideShownCard();
        return;
    }
    shownCard = cards.front();
    const cardInformation& row = shownCard->card;
    engine::Image* card = bossCard.get();
    if (card) card->setSprite(row.image.str());
    if (engine::Text* value = cardValue.get()) {
        // The number comes from the card's own parameter when it has one. For this one named card
        // it is the boss's current attack, so 12 attack with 2 strikes reads "12 X2". Other cards
        // show no number.
        if (!row.desParam.str().empty()) {
            value->setText(row.desParam.str());
            engine::Tweens::fade(value, 1.f, 1.f);
        } else if (row.name == "亲自下场") {
            monsterIconUI* boss = battlefieldControl::boss();
            std::string text;
            if (boss) {
                text = std::to_string(boss->character->atk.Current());
                if (boss->character->atkTimes.Current() > 1)
                    text += " X" + std::to_string(boss->character->atkTimes.Current());
            }
            value->setText(text);
            engine::Tweens::fade(value, 1.f, 1.f);
        } else {
            engine::Tweens::fade(value, 0.f, 0.1f);
        }
    }
    if (card) {
        // Lets the pointer reach the picture again and arms the dismissal in bossDiscard.
        card->raycastTarget = true;
        // A dismissal still running from the last card would fade the new picture out.
        cardFadeSequence.kill();
        const float speed = static_cast<float>(std::max(1, gameParam::timeScale));
        engine::Tweens::fade(card, 1.f, 1.f / speed);
    }
}

namespace {
// The keyword column's top-left corner beside the shown card: level with the description panel's
// left edge, under a panel of the least height; showCardDes moves it under the panel it fills.
constexpr engine::Vec2 keywordColumnAt{-490.f, -133.f};
}  // namespace

// The text is set before the panel is measured, as preferredHeight depends on it, and the tips are
// shown last, once their column is in place. Does nothing while no card is shown.
void enemyBossControl::showCardDes() {
    engine::Text* des = cardDes.get();
    if (!des || !shownCard) return;
    engine::GameObject* panel = des->gameObject()->parent();
    if (panel) panel->setActive(true);
    showKeywordTips* tips = keywordTips();
    // The text the card itself shows: its numbers filled in, as the boss's hand reads.
    const std::string text = cardPrefab::onDarkBacking(
        cardPrefab::setDesDamage(shownCard->card.des.str(), shownCard->card.desParam.str(), *shownCard));
    des->setText(tips ? tips->showDes(text) : text);
    if (panel) {
        // The panel hugs its text, its top edge kept where it stands; the keyword column hangs
        // right under it.
        engine::RectTransform& box = panel->transform();
        // The position is taken as the box's centre. With the top at 100 and a preferred height of
        // 100, h is 140 and the centre moves to 30, so the top stays at 100 however often this is
        // called.
        const float top = box.localPosition().y + box.size().y / 2;
        const float h = std::max(80.f, des->preferredHeight() + 40.f);
        box.setSize(box.size().x, h);
        box.setLocalPosition(box.localPosition().x, top - h / 2);
        des->transform().setSize(des->transform().size().x, h - 20.f);
        if (engine::GameObject* column = tips ? tips->tipsParent.get() : nullptr)
            column->transform().setLocalPosition(0.f, top - h - 8.f - keywordColumnAt.y);
    }
    if (tips) tips->showTips();
}

void enemyBossControl::hideCardDes() {
    if (showKeywordTips* tips = keywordTips()) tips->hideKeywordTips();
    if (engine::Text* des = cardDes.get())
        if (auto* panel = des->gameObject()->parent()) panel->setActive(false);
}

// Attached to the picture on first use and found there afterwards, so repeated calls share one
// component. Null only without a picture to carry it, or if attaching yields none; callers test
// for that.
showKeywordTips* enemyBossControl::keywordTips() {
    engine::Image* card = bossCard.get();
    if (!card) return nullptr;
    if (auto* tips = card->gameObject()->getComponent<showKeywordTips>()) return tips;
    return showKeywordTips::attach(card->gameObject(), keywordColumnAt);
}

}  // namespace game
