/*
 * Handles the pointer on one battle character: entering opens its tips or tests a dragged spell
 * against it, leaving undoes that, and a click makes it the hero's target. Opening has two stages.
 * showKeywordTips fills the columns while they are transparent and moves them under the root
 * canvas; update then waits out a short delay and adjustTipsPosition fits and reveals them.
 * hideKeywordTips undoes both stages, also for interruptTips when a row slide or an attack takes
 * over. The flags isAttacking, isAdjusting and isDragging decide what the exit does.
 */
#include "game/battle/monsterExtraFunc.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/battle/actionControl.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/buffControl.h"
#include "game/battle/cardDrag.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/dealer.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveBuffIcon.h"
#include "game/data/characterClass.h"
#include "game/views/cardPrefab.h"
#include "game/views/musicControl.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

// Seconds the columns stay transparent after opening. update compares before it adds, so placement
// comes on the update after the one whose sum passed this value.
constexpr float placementDelay = 0.3f;

void setAlpha(const engine::Ref<engine::GameObject>& column, float a) {
    if (auto* col = column.get())
        if (auto* cg = col->getComponent<engine::CanvasGroup>()) cg->alpha = a;
}

// Climbs to the topmost ancestor and accepts it only if it carries a Canvas; otherwise the canvas
// is looked up by name.
engine::GameObject* rootCanvasOf(engine::GameObject* obj) {
    for (engine::GameObject* o = obj; o; o = o->parent())
        if (!o->parent() && o->getComponent<engine::Canvas>()) return o;
    return engine::GameObject::find("Canvas");
}

// An object counts as under itself, and a null object is under nothing.
bool isUnder(const engine::GameObject* obj, const engine::GameObject* ancestor) {
    for (const engine::GameObject* o = obj; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Treats y as the column's top edge, with the column reaching down to y - h. With a half height of
// 500, y = -300 and h = 300 would end at -600, so y becomes -500 + 5 + 300 = -195. The top is
// checked last, so a column taller than the canvas keeps its top in view and overflows below.
void fitVertically(engine::GameObject* col, float h) {
    const float halfH = engine::Canvas::kHeight / 2.f;
    engine::Vec3 p = col->transform().localPosition();
    if (p.y - h < -halfH) p.y = -halfH + 5.f + h;
    if (p.y > halfH) p.y = halfH - 5.f;
    col->transform().setLocalPosition(p);
}

}  // namespace

// A buff "A" with count 2 on a taunting character gives "A2，嘲讽". With nothing to report the result
// is empty, and setDesKeyword then adds no line for it.
std::string monsterExtraFunc::statusLine(const characterClass& c,
                                         const std::vector<std::pair<std::string, int32_t>>& buffs) {
    std::string line;
    auto add = [&line](const std::string& word) {
        if (!line.empty()) line += "，";
        line += word;
    };
    for (const auto& [buffName, num] : buffs) add(buffName + std::to_string(num));
    if (c.taunt.InBattle()) add("嘲讽");
    if (c.immune.InBattle()) add("魔免");
    if (c.huntBoss.InBattle()) add("猎头");
    if (c.charge.InBattle()) add("冲锋");
    if (c.crush.InBattle()) add("碾压");
    if (c.swipe.InBattle()) add("横扫");
    if (c.dieState.InBattle() == "重生") add("重生");
    else if (c.dieState.InBattle() == "召唤物") add("召唤物");
    return line;
}

void monsterExtraFunc::start() {
    if (auto* col = bpdList.get()) {
        // Child 0 holds attrDes and must survive. Counting down keeps the remaining indices valid
        // even if a child leaves the list when destroyed.
        for (int i = col->childCount() - 1; i >= 1; --i) {
            col->child(i)->setActive(false);
            engine::GameObject::destroy(col->child(i));
        }
        col->setActive(false);
    }
    if (auto* col = keywordTipsList.get()) {
        for (const auto& ch : col->children()) engine::GameObject::destroy(ch.get());
        col->setActive(false);
    }
    if (auto* label = name.get()) {
        // Read before the label is ever moved to the canvas; showing and hiding the tips both put
        // it back to this value.
        nOrigin = label->transform().localPosition();
        label->setActive(false);
    }
    mbpdpList.clear();
    ktpList.clear();
    tipsMove = false;
    isAdjusting = false;
    isAttacking = false;
    clock = 0.f;
    // Zero means "not remembered yet": showKeywordTips records the real positions on the first
    // opening.
    dOrigin = {};
    kOrigin = {};
    // The pulse loops without end, so its handle is kept for onDestroy to kill.
    if (auto* frame = currentTargetKuang.get())
        pulse = engine::Tweens::scale(frame, 1.2f, 1.5f).setLoops(-1, engine::LoopType::yoyo);
}

void monsterExtraFunc::update() {
    if (!tipsMove) return;
    if (clock > placementDelay) {
        clock = 0.f;
        tipsMove = false;
        adjustTipsPosition();
    } else {
        clock += engine::Time::deltaTime();
    }
}

void monsterExtraFunc::onDestroy() {
    pulse.kill();
    // The mask and the row's reference are touched only if these tips are open, since another
    // character's tips may be using them.
    if (tipsOpen()) {
        setMask(false);
        if (monsterField* row = character ? monsterControl::row(character->playerTeam) : nullptr;
            row && row->monsterShowTips.get() == this)
            row->monsterShowTips.reset();
    }
    // Parts still below this object go with it; those moved to the root canvas would outlive it
    // and are destroyed here.
    for (const auto& part : {bpdList, keywordTipsList, name})
        if (auto* obj = part.get(); obj && !isUnder(obj, gameObject())) engine::GameObject::destroy(obj);
}

// The description column's active flag is the only record that the tips are open, so code that
// switches the column on or off also changes this answer.
bool monsterExtraFunc::tipsOpen() const {
    auto* col = bpdList.get();
    return col && col->activeSelf();
}

void monsterExtraFunc::setMask(bool shown) {
    engine::GameObject* mask = engine::GameObject::find(maskName);
    if (auto* cg = mask ? mask->getComponent<engine::CanvasGroup>() : nullptr) cg->alpha = shown ? 1.f : 0.f;
}

namespace {

// A press on one of the character's own passive or buff icons that shows its own tooltip: that
// icon answers, the character's tips (which dim the field and cover the icons) stay closed.
bool onIconWithTooltip(const engine::PointerEventData& e, const engine::GameObject* character) {
    // The walk stops below the character itself, so only its descendants count. An icon whose
    // picture ignores raycasts is passed over and the search goes on through its parents.
    for (const engine::GameObject* o = e.pointerEnter; o && o != character; o = o->parent())
        if (auto* icon = o->getComponent<passiveBuffIcon>())
            if (auto* picture = icon->icon.get(); picture && picture->raycastTarget) return true;
    return false;
}

}  // namespace

void monsterExtraFunc::onPointerEnter(engine::PointerEventData& e) {
    auto* m = getComponent<monsterIconUI>();
    auto* rows = monsterControl::instance.get();
    if (!m || !rows || m->isDying) return;
    character = m->character;
    // Set ahead of the attack and slide checks, so an enemy that ignores the pointer for those
    // reasons is still recorded; a dying one is not.
    if (!m->playerTeam()) rows->nextEnemyTarget = m->handle();
    actionControl* ac = m->actions();
    if (ac && ac->attackGo) {
        isAttacking = true;
        return;
    }
    isAttacking = ac && ac->attackBack;
    if (isAttacking) return;
    // A leader stands in no row, so a running slide never blocks its tips.
    monsterField* row = m->isLeader() ? nullptr : monsterControl::row(m->playerTeam());
    isAdjusting = row && row->canMove;
    if (isAdjusting) return;
    cardDrag* dragged = dealer::currentDragCard.get();
    // Remembered for onPointerExit, because the drag may have ended by the time the pointer
    // leaves.
    isDragging = dragged != nullptr;
    if (!dragged) {
        if (!onIconWithTooltip(e, gameObject())) showKeywordTips();
    }
    else if (dragged->bCard && dragged->bCard->card.type == "法术") checkMagicTarget();
}

void monsterExtraFunc::checkMagicTarget() {
    auto* m = getComponent<monsterIconUI>();
    auto* rows = monsterControl::instance.get();
    cardDrag* dragged = dealer::currentDragCard.get();
    if (!m || !rows || !dragged) return;
    // Stored before the check, so magicTarget names this character even when the spell refuses it.
    // A non-empty result means refusal and only withholds the glow and the sound.
    rows->magicTarget = m->handle();
    if (!rows->checkMagicTarget(m, dragged->targetType).empty()) return;
    viewBuild::setActive(kuangEffect, true);
    musicControl::voice("UI-选中");
}

void monsterExtraFunc::onPointerExit(engine::PointerEventData&) {
    // interruptTips has already closed any open tips in these states, so there is nothing to undo.
    if (isAttacking || isAdjusting) return;
    if (!isDragging) {
        // Only tips this press opened count as a held minion let go: an attack, a slide or a
        // death closed them otherwise.
        const bool opened = tipsOpen();
        // tipsOpen had to be read first: hiding switches off the column it looks at.
        hideKeywordTips();
        if (opened && character) combatTutorial::pass(tutorialInput::minionTipsClosed, character->name.str());
        return;
    }
    isDragging = false;
    if (auto* rows = monsterControl::instance.get()) {
        if (monsterIconUI* target = rows->magicTarget.get())
            if (auto* tips = target->extra()) viewBuild::setActive(tips->kuangEffect, false);
        rows->magicTarget.reset();
    }
    // The drop may have taken the target already: the glow goes with the pointer either way.
    viewBuild::setActive(kuangEffect, false);
}

void monsterExtraFunc::onPointerClick(engine::PointerEventData&) {
    auto* m = getComponent<monsterIconUI>();
    if (!m || m->isDying || !m->character) return;
    // The tutorial gate can swallow the click: on false no target is set.
    if (!combatTutorial::pass(tutorialInput::clickCharacter, m->character->name.str())) return;
    if (!isAttacking && !isAdjusting) setPlayerCurrentTarget();
}

void monsterExtraFunc::setPlayerCurrentTarget() {
    auto* m = getComponent<monsterIconUI>();
    monsterIconUI* hero = battlefieldControl::hero();
    actionControl* ac = hero ? hero->actions() : nullptr;
    if (!m || !ac) return;
    // A refused enemy leaves the previous target and its frame as they were.
    if (!m->playerTeam() && m->haveBuff("隐匿")) {
        if (auto* ui = damageTextUI::instance.get())
            ui->createText(engine::GameObject::find("shakeCamera"), "隐匿角色不可选作目标", textColor::white);
        return;
    }
    // The hero keeps one slot per side, so choosing an ally does not disturb the chosen enemy. The
    // old frame goes off only when the target really changes; clicking the same character again
    // keeps it shown.
    engine::Ref<monsterIconUI>& slot = m->playerTeam() ? ac->friendTarget : ac->enemyTarget;
    if (monsterIconUI* old = slot.get(); old && old != m)
        if (auto* tips = old->extra()) tips->showTargetFrame(false);
    slot = m->handle();
    showTargetFrame(true);
    musicControl::voice("UI-选中");
}

// --- Tips -------------------------------------------------------------------------------

void monsterExtraFunc::setDesKeyword() {
    desList.clear();
    tipsList.clear();
    auto* m = getComponent<monsterIconUI>();
    // If the icon has no character now, the one kept from an earlier press is used.
    if (m && m->character) character = m->character;
    if (!character) return;
    const characterClass& c = *character;
    // Attack 3 basic plus 1 passive and hit points 5 plus 0 give " <sprite=0>4 <sprite=1>5", the
    // sprite tags standing for inline pictures.
    viewBuild::setText(attrDes, " <sprite=0>" + std::to_string(c.atk.Basic() + c.atk.Passive()) + " <sprite=1>" +
                                        std::to_string(c.hp.Basic() + c.hp.Passive()));
    std::vector<std::pair<std::string, int32_t>> shownBuffs;
    if (buffControl* b = m ? m->buffs() : nullptr)
        for (const buffClass& buff : b->buffList)
            if (!buff.buffInfo.image.empty()) shownBuffs.emplace_back(buff.buffInfo.name.str(), buff.num);
    if (std::string status = statusLine(c, shownBuffs); !status.empty()) desList.push_back(std::move(status));
    // A boss on the player's side omits its regular passives, but temporary passives are listed
    // for everyone. In both lists an entry without a picture is left out.
    if (!(c.isBoss && c.playerTeam))
        for (const auto& p : c.passiveList)
            if (!p.image.empty()) desList.push_back(p.des.str());
    for (const auto& p : c.tempPassiveList)
        if (!p.image.empty()) desList.push_back(p.des.str());
    keywordMarking how;
    how.skipMarked = false;  // every occurrence in bold, each row listed once across the lines
    // Each line is replaced by its marked version while the keyword rows collect in the shared
    // tipsList, from which showKeywordTips builds the second column.
    for (std::string& line : desList) line = cardPrefab::findKeyword(line, tipsList, how);
}

void monsterExtraFunc::returnColumn(const engine::Ref<engine::GameObject>& column, engine::Vec3 origin) {
    auto* col = column.get();
    if (!col) return;
    if (col->parent() != gameObject()) col->setParent(gameObject(), false);
    col->transform().setLocalScale(1.f);
    // A zero origin has not been remembered yet, so the column keeps its position instead of
    // jumping to the parent's centre.
    if (origin != engine::Vec3{}) col->transform().setLocalPosition(origin);
}

void monsterExtraFunc::clearEntries() {
    for (auto* list : {&mbpdpList, &ktpList}) {
        for (const auto& e : *list)
            if (auto* obj = e.get()) {
                obj->setActive(false);  // out of the layout at once; destroyed at the frame's end
                engine::GameObject::destroy(obj);
            }
        list->clear();
    }
}

// The order matters: the parts return under the character, are filled and laid out, have their
// origins read in the character's own space, and only then move to the root canvas.
void monsterExtraFunc::showKeywordTips() {
    auto* m = getComponent<monsterIconUI>();
    if (!m || !m->character) return;
    character = m->character;
    // Lets the row find and close these tips when adjustPosition starts a slide.
    if (monsterField* row = monsterControl::row(character->playerTeam)) row->monsterShowTips = ref<monsterExtraFunc>();
    // Reopening while open starts again from beside the character.
    returnColumn(bpdList, dOrigin);
    returnColumn(keywordTipsList, kOrigin);
    if (auto* label = name.get()) {
        if (label->parent() != gameObject()) label->setParent(gameObject(), false);
        label->transform().setLocalPosition(nOrigin);
        label->setActive(true);
        if (auto* t = label->findChild("Text") ? label->findChild("Text")->getComponent<engine::Text>() : nullptr)
            t->setText(character->name.str());
    }
    setDesKeyword();

    clearEntries();
    viewBuild::setActive(bpdList, true);
    viewBuild::setActive(keywordTipsList, true);
    // Must run before the columns change parent, since the origins are local to the character.
    // Later openings reuse the stored values.
    if (dOrigin == engine::Vec3{} && kOrigin == engine::Vec3{}) {
        if (auto* col = bpdList.get()) dOrigin = col->transform().localPosition();
        if (auto* col = keywordTipsList.get()) kOrigin = col->transform().localPosition();
    }
    if (auto* col = bpdList.get(); col && mbpdPrefab)
        for (const std::string& line : desList)
            if (auto* entry = mbpdPrefab(col)) {
                if (auto* t = entry->findChild("Text") ? entry->findChild("Text")->getComponent<engine::Text>() : nullptr) {
                    t->setText(line);
                    // The entry grows with its text.
                    const float h = std::max(t->preferredHeight(), 24.f);
                    // A preferred height of 20 is raised to 24 and makes the entry 40 high; a
                    // height of 50 makes it 66. Widths stay as the prefab set them.
                    t->gameObject()->transform().setSize(t->gameObject()->transform().size().x, h);
                    entry->transform().setSize(entry->transform().size().x, h + 16.f);
                }
                mbpdpList.push_back(entry->ref());
            }
    if (auto* col = keywordTipsList.get(); col && ktPrefab)
        for (const auto& row : tipsList)
            if (auto* entry = ktPrefab(col)) {
                tipsEntryPrefab::fill(entry, row.key.str(), row.des.str());
                ktpList.push_back(entry->ref());
            }
    // With no keywords the column is switched off again, though it is still moved and placed with
    // the others.
    if (tipsList.empty()) viewBuild::setActive(keywordTipsList, false);
    for (const auto& column : {bpdList, keywordTipsList})
        if (auto* col = column.get())
            if (auto* layout = col->getComponent<engine::VerticalLayoutGroup>()) layout->layout();

    tipsMove = true;
    clock = 0.f;
    engine::GameObject* canvas = rootCanvasOf(gameObject());
    for (const auto& part : {bpdList, keywordTipsList, name}) {
        // The columns stay invisible until adjustTipsPosition has fitted them; the name label is
        // not fitted, so it shows at once.
        setAlpha(part, part.get() == name.get() ? 1.f : 0.f);
        if (auto* obj = part.get(); obj && canvas) {
            obj->setParent(canvas, true);
            obj->setAsLastSibling();  // over the mask and everything else
        }
    }
    setMask(true);
}

// Expects both columns under the root canvas, where local positions count from its centre. If
// either column is missing, neither is revealed.
void monsterExtraFunc::adjustTipsPosition() {
    auto* dCol = bpdList.get();
    auto* kCol = keywordTipsList.get();
    if (!dCol || !kCol) return;
    // Edges are the canvas's own extents, whatever the window size.
    const float halfW = engine::Canvas::kWidth / 2.f;
    const float kw = kCol->transform().size().x;
    fitVertically(dCol, dCol->transform().size().y);
    // x is taken as the keyword column's left edge, so x + kw is its right edge. With kw = 200 and
    // dOrigin.x = 100, the description column moves left by 200 + 200 + 15 = 415 and the keyword
    // column by 600 + 200 + 10 = 810.
    if (kCol->transform().localPosition().x + kw > halfW) {
        // Both columns go to the character's other side.
        engine::Vec3 d = dCol->transform().localPosition(), k = kCol->transform().localPosition();
        d.x -= kw + 2.f * dOrigin.x + 15.f;
        k.x -= 3.f * kw + 2.f * dOrigin.x + 10.f;
        dCol->transform().setLocalPosition(d);
        kCol->transform().setLocalPosition(k);
    }
    fitVertically(kCol, kCol->transform().size().y);
    setAlpha(bpdList, 1.f);
    setAlpha(keywordTipsList, 1.f);
}

// May be called with nothing open, as onPointerExit does: the parts are simply put back and the
// mask is left alone.
void monsterExtraFunc::hideKeywordTips() {
    const bool wasOpen = tipsOpen();
    if (auto* label = name.get()) {
        if (label->parent() != gameObject()) label->setParent(gameObject(), false);
        label->transform().setLocalScale(1.f);
        label->transform().setLocalPosition(nOrigin);
        label->setActive(false);
    }
    returnColumn(bpdList, dOrigin);
    returnColumn(keywordTipsList, kOrigin);
    // Cancels a placement still waiting; otherwise update would later shift columns that are
    // already back beside the character.
    tipsMove = false;
    clock = 0.f;
    setAlpha(bpdList, 1.f);
    setAlpha(keywordTipsList, 1.f);
    viewBuild::setActive(bpdList, false);
    viewBuild::setActive(keywordTipsList, false);
    // Another character's tips may hold the mask.
    if (wasOpen) setMask(false);
    if (monsterField* row = character ? monsterControl::row(character->playerTeam) : nullptr;
        row && row->monsterShowTips.get() == this)
        row->monsterShowTips.reset();
}

// The flag makes the coming pointer exit do nothing, so the tutorial is not told that the player
// closed the tips. advanceSlide drops isAdjusting when the slide ends, and onPointerEnter works
// out isAttacking again.
void monsterExtraFunc::interruptTips(bool attacking) {
    if (tipsOpen()) hideKeywordTips();
    if (attacking) isAttacking = true;
    else isAdjusting = true;
}

}  // namespace game
