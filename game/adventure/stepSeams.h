#pragma once
// Calls the level screen, the stone-bag button and the item views' confirms make into the step
// screens (rewards, shop, copy, deletion, random events, fusion, stone rewards, enchanting).
// Each screen installs its operations when it is built. Until then a call that opens a step logs
// once and passes the step (`passStep`, installed by the level screen), so the map can be walked;
// a call made from inside a screen (a confirm, the stone bag) only logs once.
#include <functional>
#include <memory>
#include <string>

namespace game {

class awardAfterBattleClass;
struct awardInformation;

class stepSeams {
public:
    using stepRecord = std::shared_ptr<awardAfterBattleClass>;

    // chooseAward::setAward: fills the choose-one screen for the step and its option.
    static inline std::function<void(const stepRecord& step, const awardInformation& option)> setAward;
    // shopLevel::setItem: opens the shop of the step.
    static inline std::function<void(const stepRecord& step, const awardInformation& option)> setItem;
    // copyCard::openPanel: opens the copy screen.
    static inline std::function<void()> copyOpenPanel;
    // deleteCard::openPanel: opens the deletion screen on the step (its price lives there).
    static inline std::function<void(const stepRecord& step)> deleteOpenPanel;
    // deleteCard::freshNotice: re-reads the deletion price after a card was removed.
    static inline std::function<void()> deleteFreshNotice;
    // randomEvent::show: opens the step's random event.
    static inline std::function<void(const stepRecord& step)> randomEventShow;
    // fuseCardLevel::show: opens the fusion step, "随从融合" or "法术融合".
    static inline std::function<void(const std::string& type)> fuseShow;
    // fuseCardLevel::confirmSelect: the picked candidate goes into its slot.
    static inline std::function<void()> fuseConfirmSelect;
    // getAward::show: opens the stone-reward screen for the step and its option.
    static inline std::function<void(const stepRecord& step, const awardInformation& option)> getAwardShow;
    // enchantmentControl::openEnchantmentPanel: the stone bag.
    static inline std::function<void()> openEnchantmentPanel;
    // enchantmentControl::openCardEnchantmentPanel: lists the deck cards that can take the
    // selected stone; etype 0 stone bag, 1 stone reward, 2 shop, 3 random event.
    static inline std::function<void(int etype)> openCardEnchantmentPanel;
    // enchantmentControl::enchantmentCard: applies the selected stone to the selected card.
    static inline std::function<void()> enchantmentCard;

    // levelSceneControl::nextLevel: ends the shown step. Installed by the level screen.
    static inline std::function<void()> passStep;

    static void callSetAward(const stepRecord& step, const awardInformation& option);
    static void callSetItem(const stepRecord& step, const awardInformation& option);
    static void callCopyOpenPanel();
    static void callDeleteOpenPanel(const stepRecord& step);
    static void callDeleteFreshNotice();
    static void callRandomEventShow(const stepRecord& step);
    static void callFuseShow(const std::string& type);
    static void callFuseConfirmSelect();
    static void callGetAwardShow(const stepRecord& step, const awardInformation& option);
    static void callOpenEnchantmentPanel();
    static void callOpenCardEnchantmentPanel(int etype);
    static void callEnchantmentCard();
    // Ends the shown step; logs once when no level screen is installed.
    static void callPassStep();
    // Uninstalls every seam (tests).
    static void reset();
};

}  // namespace game
