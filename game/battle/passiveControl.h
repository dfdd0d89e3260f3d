#pragma once
// The passive dispatcher of a character on the field. At creation it subscribes one handler to
// each of the 24 battle events and takes them off again when the character's object goes, so a
// dying minion keeps hearing events until its object is destroyed. It keeps the character's
// passive icons and grants and takes back the temporary passives of one battle.
//
// What an event does to the passives (picking them by event and key, firing the buckets,
// queuing their actions) is `eventDispatch`, installed by the passive rules; while none is
// installed the events are heard and go no further.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/broadcastEvent.h"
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

    // Every listener's reaction to a battle event, in subscription order.
    static inline std::function<void(passiveControl& listener, battleEvent e, int32_t index)> eventDispatch;

    // Subscribes to the 24 events, in their order.
    void awake() override;
    // Takes the 24 handlers off again, in the same order.
    void onDestroy() override;

    // One battle event reaching this character.
    void onBattleEvent(battleEvent e, int32_t index);
    // Counts up the icon of a passive of that name, or makes one when the passive has a picture.
    void showPassiveIcon(const passiveInformation& pInfo, bool showTips);
    // Grants the passive row named `pName` for this battle (once only for an onlyOne passive).
    void addTempPassive(std::string_view pName);
    // Takes one temporary passive of that name away and lowers its icon (removed at 0), also
    // when no such temporary passive was held.
    void removeTempPassive(std::string_view pName);
    // The icon of a passive of that name, or null.
    passiveBuffIcon* passiveIcon(std::string_view pName) const;
    // Subscribed to the events now.
    bool subscribed() const { return subscribed_; }

private:
    std::array<broadcastEvent::handlerId, battleEventCount> handlers_{};
    bool subscribed_ = false;
    // Cleared when the component retires: a handler only reaches the component while it is set.
    // Every delivery calls all listeners, so this costs one read where a weak handle would cost
    // two atomic operations.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
