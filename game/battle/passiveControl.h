#pragma once
// The passive dispatcher of a character on the field. At creation it subscribes one handler to
// each of the 24 battle events and takes them off again when the character's object goes, so a
// dying minion keeps hearing events until its object is destroyed. Each handler picks the
// character's passives written for its event, groups them in buckets by key, and fires each
// bucket whose test of the event's characters holds: the chained passives answer first, then
// each passive's actions run at once inside the event, on the character's card queue or on a
// parallel queue of the firing, followed by a step that flashes the passive's icon. It also
// keeps the character's passive icons and grants and takes back the temporary passives of one
// battle.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/broadcastEvent.h"
#include "game/data/actionExcel.h"
#include "game/data/passiveExcel.h"

namespace engine {
class GameObject;
}

namespace game {

class actionControl;
class monsterIconUI;
class passiveBuffIcon;
class timerManage;

class passiveControl : public engine::Component {
public:
    engine::Ref<monsterIconUI> monster;  // this character's handle
    engine::Ref<timerManage> TM;         // this character's scheduler
    engine::Ref<actionControl> AC;       // this character's action runner
    std::vector<engine::Ref<passiveBuffIcon>> passiveIconList;  // one icon per passive name
    engine::Ref<engine::GameObject> content;  // where new passive icons are placed
    std::function<engine::GameObject*(engine::GameObject* parent)> passiveBuffIconPrefab;  // icon template

    // Sees every battle event reach every listener before its passives answer (tests and tools).
    static inline std::function<void(passiveControl& listener, battleEvent e, int32_t index)> eventObserver;

    // Subscribes to the 24 events, in their order.
    void awake() override;
    // Takes the 24 handlers off again, in the same order.
    void onDestroy() override;

    // The handlers, one per event, each handed the event's record index (the bus calls them).
    void doPassive(int32_t index);
    void battleBegin(int32_t index);
    void bossAwake(int32_t index);
    void enterBattlefield(int32_t index);
    void quitBattlefield(int32_t index);
    void loseHP(int32_t index);
    void restoreHP(int32_t index);
    void getMP(int32_t index);
    void loseMP(int32_t index);
    void turnStart(int32_t index);
    void drawCard(int32_t index);
    void beforeMagicCardAction(int32_t index);
    void discard(int32_t index);
    void turnEnd(int32_t index);
    void damageValuePlus(int32_t index);
    void damageValueMultiply(int32_t index);
    void shieldOffset(int32_t index);
    void killEnemy(int32_t index);
    void afterAttack(int32_t index);
    void afterBeAttacked(int32_t index);
    void canCounterattack(int32_t index);
    void afterCounterattack(int32_t index);
    void addShield(int32_t index);
    void sacrificeMonster(int32_t index);

    // Copies of the character's passives of an event type (and key, when one is given): its own
    // passives first, then its temporary ones, each in list order; without the description and
    // the picture, which a firing does not read.
    std::vector<passiveInformation> candidatesOf(std::string_view eventType, std::string_view key = {}) const;
    // Fires a bucket under `keyword` with record `index`: repeats on the player's side by the
    // keyword's count, raises doPassive, then runs or queues each passive's actions by priority.
    void doPassiveList(int32_t index, std::string_view keyword, std::vector<passiveInformation> bucket);

    // Counts up the icon of a passive of that name, or makes one when the passive has a picture.
    void showPassiveIcon(const passiveInformation& pInfo, bool showTips);
    // Grants the passive row named `pName` for this battle (once only for an onlyOne passive);
    // true when it was added.
    bool addTempPassive(std::string_view pName);
    // Takes one temporary passive of that name away and lowers its icon (removed at 0), also
    // when no such temporary passive was held.
    void removeTempPassive(std::string_view pName);
    // The icon of a passive of that name, or null.
    passiveBuffIcon* passiveIcon(std::string_view pName) const;
    // Subscribed to the events now.
    bool subscribed() const { return subscribed_; }

private:
    // The shape every handler but doPassive shares: buckets by key, fired in the event's order.
    void answer(battleEvent e, int32_t index);
    // The repeat count of a bucket keyword for this listener.
    int32_t repeatCount(std::string_view keyword) const;
    // The icon-flash row of a passive, made once per passive name.
    std::shared_ptr<const actionInformation> flashRow(const optText& passiveName);

    std::array<broadcastEvent::handlerId, battleEventCount> handlers_{};
    bool subscribed_ = false;
    // Cleared when the component retires: a handler only reaches the component while it is set.
    // Every delivery calls all listeners, so this costs one read where a weak handle would cost
    // two atomic operations.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::shared_ptr<const actionInformation>> flashRows_;
};

}  // namespace game
