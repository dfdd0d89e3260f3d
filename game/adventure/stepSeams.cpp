/*
 * Forwards calls between the level screen and the step screens through static function slots that
 * are shared by the whole program. Each forwarder runs its slot if one is installed and otherwise
 * takes one of two fallbacks: opening a step warns and passes the step, while an action that
 * belongs to no new step only warns. Both routes can end in callPassStep, whose own fallback is
 * the plain warning, so the chain always stops there.
 */
#include "game/adventure/stepSeams.h"

#include "engine/core/Log.h"
#include "game/data/awardAfterBattleClass.h"
#include "game/data/levelExcel.h"

namespace game {

namespace {

// A step screen that is not built yet: the step is passed so the run goes on.
void passMissing(const char* name) {
    engine::Log::warnOnce(std::string("stepSeams.") + name,
                          std::string("steps: no ") + name + " installed yet; the step is passed");
    // Runs on every call, not just on the one that logs. With passStep empty as well, a second
    // warning under its own key follows and the step stays.
    stepSeams::callPassStep();
}

void logMissing(const char* name) {
    engine::Log::warnOnce(std::string("stepSeams.") + name, std::string("steps: no ") + name + " installed yet");
}

}  // namespace

void stepSeams::callSetAward(const stepRecord& step, const awardInformation& option) {
    // The test is needed because calling an empty std::function throws; the other forwarders
    // follow the same pattern.
    if (setAward) setAward(step, option);
    else passMissing("chooseAward.setAward");
}

void stepSeams::callSetItem(const stepRecord& step, const awardInformation& option) {
    if (setItem) setItem(step, option);
    else passMissing("shopLevel.setItem");
}

void stepSeams::callCopyOpenPanel() {
    if (copyOpenPanel) copyOpenPanel();
    else passMissing("copyCard.openPanel");
}

void stepSeams::callDeleteOpenPanel(const stepRecord& step) {
    if (deleteOpenPanel) deleteOpenPanel(step);
    else passMissing("deleteCard.openPanel");
}

void stepSeams::callDeleteFreshNotice() {
    // Only a warning here: passing the step would end the deletion screen the player is still
    // using.
    if (deleteFreshNotice) deleteFreshNotice();
    else logMissing("deleteCard.freshNotice");
}

void stepSeams::callRandomEventShow(const stepRecord& step) {
    if (randomEventShow) randomEventShow(step);
    else passMissing("randomEvent.show");
}

void stepSeams::callFuseShow(const std::string& type) {
    if (fuseShow) fuseShow(type);
    else passMissing("fuseCardLevel.show");
}

void stepSeams::callFuseConfirmSelect() {
    if (fuseConfirmSelect) fuseConfirmSelect();
    else logMissing("fuseCardLevel.confirmSelect");
}

void stepSeams::callGetAwardShow(const stepRecord& step, const awardInformation& option) {
    if (getAwardShow) getAwardShow(step, option);
    else passMissing("getAward.show");
}

void stepSeams::callOpenEnchantmentPanel() {
    if (openEnchantmentPanel) openEnchantmentPanel();
    else logMissing("enchantmentControl.openEnchantmentPanel");
}

void stepSeams::callOpenCardEnchantmentPanel(int etype) {
    if (openCardEnchantmentPanel) openCardEnchantmentPanel(etype);
    else logMissing("enchantmentControl.openCardEnchantmentPanel");
}

void stepSeams::callEnchantmentCard() {
    if (enchantmentCard) enchantmentCard();
    else logMissing("enchantmentControl.enchantmentCard");
}

void stepSeams::callPassStep() {
    if (passStep) passStep();
    else logMissing("levelSceneControl.nextLevel");
}

void stepSeams::reset() {
    // Static slots outlive the screens that filled them, so a newly added slot needs its line here
    // too. Warnings already logged are not forgotten by this.
    setAward = nullptr;
    setItem = nullptr;
    copyOpenPanel = nullptr;
    deleteOpenPanel = nullptr;
    deleteFreshNotice = nullptr;
    randomEventShow = nullptr;
    fuseShow = nullptr;
    fuseConfirmSelect = nullptr;
    getAwardShow = nullptr;
    openEnchantmentPanel = nullptr;
    openCardEnchantmentPanel = nullptr;
    enchantmentCard = nullptr;
    passStep = nullptr;
}

}  // namespace game
